#pragma once
// The small synthesiser behind the game's sounds: oscillators, envelopes, a
// state-variable filter, noise, a room reverb and a delay, all on float
// buffers at 44100 Hz. Everything is deterministic (our own noise
// generator, no library randomness), so rebuilding the sounds gives the same
// files byte for byte.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr int kRate = 44100;
inline constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

inline size_t Samples(float seconds) {
    return size_t(seconds * kRate + 0.5f);
}
float MidiHz(float note);

// xorshift: white noise and choices.
class Rng {
  public:
    explicit Rng(uint32_t seed) : m_S(seed ? seed : 1) {}
    float Uniform();  // [0, 1)
    float Noise() { return Uniform() * 2 - 1; }
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

  private:
    uint32_t m_S;
};

// Band-limited oscillators (polyBLEP edges), one phase each.
class Osc {
  public:
    explicit Osc(float phase = 0) : m_Phase(phase) {}
    float Sine(float hz);
    float Saw(float hz);
    float Square(float hz, float width = 0.5f);
    float Triangle(float hz);

  private:
    float Advance(float hz);
    double m_Phase;
};

// Zero-delay state-variable filter; one call gives all three outputs.
class Svf {
  public:
    struct Out {
        float low, band, high;
    };
    Out Process(float x, float cutoffHz, float q);
    float Low(float x, float hz, float q = 0.707f) { return Process(x, hz, q).low; }
    float Band(float x, float hz, float q = 0.707f) { return Process(x, hz, q).band; }
    float High(float x, float hz, float q = 0.707f) { return Process(x, hz, q).high; }

  private:
    float m_Ic1 = 0, m_Ic2 = 0;
};

// Envelopes of time t in seconds.
// Linear attack, then exponential decay with time constant `decay`.
float Percussive(float t, float attack, float decay);
// Attack, hold until `length`, then exponential release; 0 before 0.
float Sustained(float t, float attack, float length, float release);

// A room: parallel combs into series all-passes (mono in, mono out).
class Reverb {
  public:
    explicit Reverb(float size = 1.0f, float damping = 0.35f, float feedback = 0.78f);
    float Process(float x);

  private:
    struct Line {
        std::vector<float> data;
        size_t at = 0;
        float store = 0;
    };
    std::vector<Line> m_Combs, m_Passes;
    float m_Damp, m_Feedback;
};

// Adds src into dst at `at`, scaled; with `wrap`, what runs past the end
// comes in again at the start (for loops that must join seamlessly).
void Mix(Buffer& dst, const Buffer& src, size_t at, float gain, bool wrap = false);
float Peak(const Buffer& b);
// Scales to the peak, then rounds off the loudest moments with a gentle
// curve that is the same at every sample (so a loop stays a loop).
void Master(Buffer& b, float peak);
// Short ramps at the ends of a one-shot sound, so it starts and stops
// without a click.
void Edges(Buffer& b, float inSeconds, float outSeconds);

}  // namespace synth
