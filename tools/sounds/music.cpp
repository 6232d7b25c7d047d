#include "tools/sounds/music.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>

using namespace synth;

namespace music {

namespace {

// How the loop joins: every note is rendered on its own and added at its
// place modulo the loop's length, so a tail that rings past the end sounds
// at the start, as it would on the next time round. The echo and the room,
// which carry state, run over the loop twice and keep the second time
// round, which has heard the end of the first. The mastering curve is the
// same at every sample. So sample N-1 leads into sample 0 as any sample
// leads into the next, and no fade is needed at either end.

struct Bus {
    Buffer left, right;
    explicit Bus(size_t n) : left(n, 0.0f), right(n, 0.0f) {}
    // pan: -1 left .. 1 right, at equal power.
    void Add(const Buffer& b, size_t at, float gain, float pan) {
        float a = (pan + 1) * kPi / 4;
        Mix(left, b, at % left.size(), gain * std::cos(a), true);
        Mix(right, b, at % right.size(), gain * std::sin(a), true);
    }
};

size_t At(float beats) {
    return size_t(std::lround(beats * float(kBeat)));
}
float Seconds(float beats) {
    return beats * 60.0f / kBpm;
}

// Am, F, C, G: roots, and the chord voiced around middle C.
constexpr int kRoots[4] = {45, 41, 48, 43};
constexpr int kChords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};

Buffer Kick() {
    Buffer b(Samples(0.35f));
    Osc o;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        b[i] = o.Sine(45 + 110 * std::exp(-t / 0.03f)) * Percussive(t, 0.001f, 0.12f);
    }
    return b;
}

Buffer Snare(uint32_t seed) {
    Buffer b(Samples(0.3f));
    Osc tone;
    Rng rng(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        b[i] = 0.5f * tone.Sine(190 - 30 * t) * Percussive(t, 0.001f, 0.04f) +
               0.7f * f.Band(rng.Noise(), 2200, 0.6f) * Percussive(t, 0.001f, 0.09f);
    }
    return b;
}

Buffer Hat(float decay, uint32_t seed) {
    Buffer b(Samples(decay * 6));
    Rng rng(seed);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        b[i] = f.High(rng.Noise(), 7500, 0.7f) * Percussive(t, 0.0005f, decay);
    }
    return b;
}

Buffer Bass(int midi, float beats) {
    float hz = MidiHz(float(midi)), length = Seconds(beats) * 0.85f;
    Buffer b(Samples(length + 0.1f));
    Osc saw, sub;
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float env = Sustained(t, 0.004f, length, 0.03f);
        float x = 0.6f * saw.Saw(hz) + 0.8f * sub.Sine(hz);
        b[i] = env * f.Low(x, 300 + 900 * Percussive(t, 0.002f, 0.08f), 1.1f);
    }
    return b;
}

Buffer PadNote(int midi, float beats, float detune, float phase) {
    float hz = MidiHz(float(midi)), length = Seconds(beats);
    Buffer b(Samples(length + 0.6f));
    Osc a(phase), c(phase + 0.4f);
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float env = Sustained(t, 0.25f, length, 0.25f);
        float x = a.Saw(hz * (1 + detune)) + c.Saw(hz * (1 - detune));
        b[i] = env * f.Low(x, 1400, 0.6f);
    }
    return b;
}

Buffer Pluck(int midi) {
    float hz = MidiHz(float(midi));
    Buffer b(Samples(0.5f));
    Osc carrier, mod;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float env = Percussive(t, 0.001f, 0.14f);
        // A modulator that fades fast gives the pluck its bright start.
        float m = 2.5f * std::exp(-t / 0.04f) * mod.Sine(hz * 2);
        b[i] = env * carrier.Sine(hz * (1 + 0.0f) + m * hz * 0.5f);
    }
    return b;
}

Buffer Lead(int midi, float beats) {
    float hz = MidiHz(float(midi)), length = Seconds(beats) * 0.9f;
    Buffer b(Samples(length + 0.3f));
    Osc sq, tri, lfo;
    Svf f;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float vib = 1 + 0.005f * std::min(t / 0.25f, 1.0f) * lfo.Sine(5.2f);
        float env = Sustained(t, 0.01f, length, 0.08f);
        float x = 0.45f * sq.Square(hz * vib, 0.35f) + 0.8f * tri.Triangle(hz * vib);
        b[i] = env * f.Low(x, 2600 + 1500 * Percussive(t, 0.005f, 0.15f), 0.8f);
    }
    return b;
}

struct Note {
    float beat, beats;
    int midi;
};

// Two four-bar tunes over the chords; the second answers the first.
constexpr Note kTuneA[] = {
    {0, 1, 76},  {1, 0.5f, 69},  {1.5f, 0.5f, 72},  {2, 0.5f, 76},  {2.5f, 0.5f, 74},
    {3, 1, 72},  {4, 1.5f, 69},  {5.5f, 0.5f, 72},  {6, 1, 77},     {7, 1, 76},
    {8, 1, 79},  {9, 0.5f, 76},  {9.5f, 0.5f, 72},  {10, 0.5f, 74}, {10.5f, 0.5f, 76},
    {11, 1, 79}, {12, 1.5f, 74}, {13.5f, 0.5f, 71}, {14, 1.5f, 74},
};
constexpr Note kTuneB[] = {
    {0, 1, 81},        {1, 0.5f, 79}, {1.5f, 0.5f, 76}, {2, 0.5f, 72}, {2.5f, 0.5f, 74},
    {3, 1, 76},        {4, 0.5f, 77}, {4.5f, 0.5f, 76}, {5, 1, 72},    {6, 1, 69},
    {7, 1, 72},        {8, 0.5f, 76}, {8.5f, 0.5f, 79}, {9, 1, 84},    {10, 0.5f, 83},
    {10.5f, 0.5f, 79}, {11, 1, 76},   {12, 1, 74},      {13, 1, 79},   {14, 2, 71},
};

}  // namespace

Stereo Loop() {
    Bus dry(kLength), echoSend(kLength), roomSend(kLength);
    Buffer kick = Kick();
    Buffer hatClosed = Hat(0.025f, 5), hatOpen = Hat(0.09f, 6);
    for (int bar = 0; bar < kBars; ++bar) {
        int chord = bar % 4;
        float b0 = float(bar * 4);
        // Drums: kick on one and three (and a push before three every other
        // bar), snare on two and four, eighth-note hats with an open one to
        // end each pair of bars; a snare roll in the last bar leads round.
        dry.Add(kick, At(b0), 0.9f, 0);
        dry.Add(kick, At(b0 + 2), 0.9f, 0);
        if (bar % 2 == 1) dry.Add(kick, At(b0 + 1.5f), 0.6f, 0);
        for (int beat : {1, 3}) {
            Buffer s = Snare(uint32_t(100 + bar * 4 + beat));
            dry.Add(s, At(b0 + float(beat)), 0.45f, 0.05f);
            roomSend.Add(s, At(b0 + float(beat)), 0.25f, 0);
        }
        if (bar == kBars - 1)
            for (int k = 0; k < 3; ++k)
                dry.Add(Snare(uint32_t(900 + k)), At(b0 + 3.25f + 0.25f * float(k)),
                        0.2f + 0.08f * float(k), -0.1f);
        for (int e = 0; e < 8; ++e) {
            bool open = bar % 2 == 1 && e == 7;
            dry.Add(open ? hatOpen : hatClosed, At(b0 + 0.5f * float(e)), e % 2 ? 0.16f : 0.1f,
                    0.35f);
        }
        // Bass: the root in eighths, up an octave on the off-beats of two and four.
        for (int e = 0; e < 8; ++e) {
            int midi = kRoots[chord] + ((e == 3 || e == 7) ? 12 : 0);
            dry.Add(Bass(midi, 0.5f), At(b0 + 0.5f * float(e)), 0.5f, 0);
        }
        // Pad: the chord held through the bar, voices spread left and right.
        for (int v = 0; v < 3; ++v) {
            Buffer p = PadNote(kChords[chord][v], 4, 0.004f, 0.13f * float(v));
            dry.Add(p, At(b0), 0.07f, -0.5f + 0.5f * float(v));
            roomSend.Add(p, At(b0), 0.05f, 0);
        }
        // Arpeggio in sixteenths over the first and last four bars.
        if (bar < 4 || bar >= 8) {
            const int shape[8] = {0, 1, 2, 3, 2, 1, 0, 1};
            for (int s = 0; s < 16; ++s) {
                int step = shape[s % 8];
                int midi = step == 3 ? kChords[chord][0] + 24 : kChords[chord][step] + 12;
                Buffer p = Pluck(midi);
                float pan = s % 2 ? 0.45f : -0.45f;
                float accent = s % 4 == 0 ? 1.0f : 0.7f;
                dry.Add(p, At(b0 + 0.25f * float(s)), 0.1f * accent, pan);
                echoSend.Add(p, At(b0 + 0.25f * float(s)), 0.05f * accent, -pan);
            }
        }
    }
    // The tune: A over bars 5 to 8, B over 9 to 12.
    for (const auto& [tune, count, from] : {std::tuple{kTuneA, std::size(kTuneA), 16.0f},
                                            std::tuple{kTuneB, std::size(kTuneB), 32.0f}})
        for (size_t i = 0; i < count; ++i) {
            Buffer l = Lead(tune[i].midi, tune[i].beats);
            dry.Add(l, At(from + tune[i].beat), 0.22f, 0.1f);
            echoSend.Add(l, At(from + tune[i].beat), 0.1f, 0);
            roomSend.Add(l, At(from + tune[i].beat), 0.12f, 0);
        }

    // Echo (three sixteenths, crossing sides) and room, twice round.
    Stereo out{dry.left, dry.right};
    size_t echo = At(0.75f);
    Buffer echoL(echo, 0.0f), echoR(echo, 0.0f);
    Reverb roomL(1.0f, 0.4f, 0.8f), roomR(1.07f, 0.4f, 0.8f);
    size_t k = 0;  // runs on across both passes, as the delay line does
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < kLength; ++i, k = (k + 1) % echo) {
            float el = echoL[k], er = echoR[k];
            echoL[k] = echoSend.left[i] + 0.45f * er;
            echoR[k] = echoSend.right[i] + 0.45f * el;
            float rl = roomL.Process(roomSend.left[i]);
            float rr = roomR.Process(roomSend.right[i]);
            if (pass == 1) {
                out.left[i] += el + 0.5f * rl;
                out.right[i] += er + 0.5f * rr;
            }
        }
    // One gain for both sides, so the stereo picture holds.
    Buffer both(out.left);
    both.insert(both.end(), out.right.begin(), out.right.end());
    Master(both, 0.85f);
    std::copy(both.begin(), both.begin() + long(kLength), out.left.begin());
    std::copy(both.begin() + long(kLength), both.end(), out.right.begin());
    return out;
}

}  // namespace music
