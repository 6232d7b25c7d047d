/*
 * Generates and shapes sound one sample at a time, then combines and levels whole buffers.
 * Oscillators, filters, noise and reverb carry state from call to call, so each voice needs its
 * own object, called once per sample in order. The envelopes are pure functions of time and can be
 * evaluated anywhere. Mixing adds into an existing buffer, and mastering comes last because it
 * measures the finished peak.
 */
#include "tools/sounds/synth.h"

#include <algorithm>
#include <cmath>

namespace synth {

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 and 57 gives 220.
float MidiHz(float note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12);
}

// The state must never be zero, since the shifts would then give zero for ever; the constructor
// sees to that. Only the top 24 bits are used, which a float holds exactly, so the result cannot
// round up to 1.
float Rng::Uniform() {
    m_S ^= m_S << 13;
    m_S ^= m_S >> 17;
    m_S ^= m_S << 5;
    return float(m_S >> 8) / float(1 << 24);
}

namespace {
// Correction for a jump at phase 0, spread over one sample step dt on either side. It nears 1 just
// before the wrap and is -1 just after, so Saw, which subtracts it, meets at 0 from both sides.
float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}
}  // namespace

// Returns the phase before stepping, so the first sample sounds at the starting phase.
float Osc::Advance(float hz) {
    float p = float(m_Phase);
    m_Phase += double(hz) / kRate;
    m_Phase -= std::floor(m_Phase);
    return p;
}

float Osc::Sine(float hz) {
    return std::sin(2 * kPi * Advance(hz));
}

float Osc::Saw(float hz) {
    float dt = hz / kRate;
    float t = Advance(hz);
    return 2 * t - 1 - Blep(t, dt);
}

float Osc::Square(float hz, float width) {
    float dt = hz / kRate;
    float t = Advance(hz);
    float v = t < width ? 1.0f : -1.0f;
    // Shifts the phase so the falling edge lands on 0, where Blep expects it: with width 0.35, t =
    // 0.35 gives 1, which wraps to 0.
    float t2 = t + (1 - width);
    t2 -= std::floor(t2);
    // Less the pulse's average, so narrow pulses carry no offset.
    return v + Blep(t, dt) - Blep(t2, dt) - (2 * width - 1);
}

float Osc::Triangle(float hz) {
    float t = Advance(hz);
    return 4 * std::fabs(t - 0.5f) - 1;
}

Svf::Out Svf::Process(float x, float cutoff, float q) {
    // The tangent below runs off to infinity at half the sample rate, so the cutoff stops short of
    // it, at 19845 Hz.
    cutoff = std::clamp(cutoff, 20.0f, kRate * 0.45f);
    float g = std::tan(kPi * cutoff / kRate);
    float k = 1 / std::max(q, 0.05f);
    float a1 = 1 / (1 + g * (g + k));
    float a2 = g * a1;
    float a3 = g * a2;
    float v3 = x - m_Ic2;
    float v1 = a1 * m_Ic1 + a2 * v3;
    float v2 = m_Ic2 + a2 * m_Ic1 + a3 * v3;
    m_Ic1 = 2 * v1 - m_Ic1;
    m_Ic2 = 2 * v2 - m_Ic2;
    return {v2, v1, x - k * v1 - v2};
}

float Percussive(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float Sustained(float t, float attack, float length, float release) {
    if (t < 0) return 0;
    float a = attack > 0 ? std::min(t / attack, 1.0f) : 1.0f;
    if (t < length) return a;
    // A note shorter than its attack releases from the level it reached: length 0.1 with attack
    // 0.2 fades from 0.5, without a jump.
    float atEnd = attack > 0 ? std::min(length / attack, 1.0f) : 1.0f;
    return atEnd * std::exp(-(t - length) / release);
}

Reverb::Reverb(float size, float damping, float feedback) : m_Damp(damping), m_Feedback(feedback) {
    // Mutually prime lengths so the echoes never line up into a buzz.
    for (int n : {1557, 1617, 1491, 1422, 1277, 1356})
        m_Combs.push_back({std::vector<float>(size_t(n * size), 0.0f)});
    for (int n : {556, 441, 341})
        m_Passes.push_back({std::vector<float>(size_t(n * size), 0.0f)});
}

float Reverb::Process(float x) {
    float out = 0;
    for (Line& c : m_Combs) {
        float y = c.data[c.at];
        // A one-pole low-pass inside the feedback path, so high frequencies die away sooner than
        // low ones as the echoes repeat.
        c.store = y * (1 - m_Damp) + c.store * m_Damp;
        c.data[c.at] = x + c.store * m_Feedback;
        c.at = (c.at + 1) % c.data.size();
        out += y;
    }
    out /= float(m_Combs.size());
    for (Line& p : m_Passes) {
        float b = p.data[p.at];
        p.data[p.at] = out + b * 0.5f;
        p.at = (p.at + 1) % p.data.size();
        out = b - out * 0.5f;
    }
    return out;
}

// The destination never grows; without wrap, whatever runs past its end is dropped.
void Mix(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap) {
    for (size_t i = 0; i < src.size(); ++i) {
        size_t j = at + i;
        if (j >= dst.size()) {
            if (!wrap || dst.empty()) break;
            j %= dst.size();
        }
        dst[j] += src[i] * gain;
    }
}

float Peak(const Buffer& b) {
    float p = 0;
    for (float s : b)
        p = std::max(p, std::fabs(s));
    return p;
}

void Master(Buffer& b, float peak) {
    float p = Peak(b);
    // Silence is left alone, as there is no peak to divide by.
    if (p <= 0) return;
    // tanh with a drive of 1.2 keeps the quiet parts linear and rounds the
    // top; scaling by its value at full level puts the peak where asked.
    const float drive = 1.2f, top = std::tanh(drive);
    for (float& s : b)
        s = peak * std::tanh(drive * s / p) / top;
}

void Edges(Buffer& b, float in, float out) {
    size_t n = b.size();
    // Ramps longer than the sound are cut to its length, and a zero-length ramp skips its loop, so
    // nothing divides by zero.
    size_t ni = std::min(n, Samples(in)), no = std::min(n, Samples(out));
    for (size_t i = 0; i < ni; ++i)
        b[i] *= float(i) / float(ni);
    for (size_t i = 0; i < no; ++i)
        b[n - 1 - i] *= float(i) / float(no);
}

}  // namespace synth
