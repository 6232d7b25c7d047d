#include "tools/sounds/effects.h"

#include <algorithm>
#include <array>
#include <cmath>

using namespace synth;

namespace effects {

namespace {

// A mix with some of the room in it.
Buffer WithRoom(const Buffer& dry, float wet, float size, float tailSeconds) {
    Buffer out(dry.size() + Samples(tailSeconds), 0.0f);
    Reverb room(size);
    for (size_t i = 0; i < out.size(); ++i) {
        float x = i < dry.size() ? dry[i] : 0.0f;
        out[i] = x + wet * room.Process(x);
    }
    return out;
}

// A smooth rise and fall over 0..1.
float Bell(float t, float peakAt) {
    if (t <= 0 || t >= 1) return 0;
    return t < peakAt ? std::sin(0.5f * kPi * t / peakAt)
                      : std::pow(std::cos(0.5f * kPi * (t - peakAt) / (1 - peakAt)), 1.5f);
}

// A brass-like note: detuned saws through a filter that opens as it is
// blown and closes as it fades, with a little vibrato that comes in late.
Buffer Horn(float hz, float length, float brightness, uint32_t seed) {
    Buffer b(Samples(length + 0.35f));
    Osc a(0), c(0.31f), sub(0.6f), lfo(0);
    Svf f;
    Rng rng(seed);
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float vib = 1 + 0.006f * std::min(t / 0.4f, 1.0f) * lfo.Sine(5.5f);
        float x =
            a.Saw(hz * vib * 1.003f) + c.Saw(hz * vib * 0.997f) + 0.5f * sub.Square(hz * 0.5f);
        x += 0.02f * rng.Noise();  // breath
        float env = Sustained(t, 0.03f, length, 0.12f);
        float cutoff = hz * (1.5f + brightness * 6 * env * Percussive(t, 0.05f, 0.5f) + 2 * env);
        b[i] = 0.3f * env * f.Low(x, cutoff, 0.9f);
    }
    return b;
}

}  // namespace

// The hero leaves the ground: air rushing past, rising in pitch and then
// falling away as it passes.
Buffer LaunchWhoosh() {
    const float length = 0.6f;
    Buffer b(Samples(length));
    Rng rng(11);
    Svf band, body;
    Osc push;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate, u = t / length;
        float sweep = 350 + 2600 * Bell(u, 0.38f);
        float n = rng.Noise();
        float air = band.Band(n, sweep, 1.6f);
        float low = body.Low(n, 220 + 500 * Bell(u, 0.3f));
        float thump = push.Sine(110 - 50 * u) * Percussive(t, 0.01f, 0.07f);
        b[i] = Bell(u, 0.32f) * (0.9f * air + 0.5f * low) + 0.35f * thump;
    }
    Edges(b, 0.002f, 0.02f);
    return b;
}

// A gunshot for a cartoon world: a sharp crack, a low thump and a short
// room tail.
Buffer Shot() {
    Buffer b(Samples(0.32f));
    Rng rng(23);
    Svf crack, tail;
    Osc thump;
    float drop = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float n = rng.Noise();
        float c =
            crack.Low(n, 9000 * std::exp(-t / 0.03f) + 900, 0.8f) * Percussive(t, 0.0005f, 0.018f);
        drop = 55 + 150 * std::exp(-t / 0.025f);
        float body = thump.Sine(drop) * Percussive(t, 0.001f, 0.06f);
        float room = tail.Band(n, 1300, 0.7f) * Percussive(t, 0.004f, 0.07f);
        b[i] = 1.1f * c + 0.9f * body + 0.35f * room;
    }
    for (float& s : b)
        s = std::tanh(1.8f * s);  // drive: a punchier crack
    Edges(b, 0.0005f, 0.03f);
    return WithRoom(b, 0.18f, 0.6f, 0.15f);
}

// Glass breaking: a bright crash, then shards tinkling down.
Buffer Shatter() {
    const float length = 1.1f;
    Buffer b(Samples(length), 0.0f);
    Rng rng(37);
    // The crash: bright noise, falling fast.
    Svf hp, thudFilter;
    for (size_t i = 0; i < Samples(0.4f); ++i) {
        float t = float(i) / kRate;
        float n = rng.Noise();
        b[i] += 0.7f * hp.High(n, 2500, 0.8f) * Percussive(t, 0.001f, 0.06f);
        b[i] += 0.5f * thudFilter.Low(n, 300) * Percussive(t, 0.001f, 0.04f);
    }
    // Shards: short inharmonic rings, thick at first, thinning out.
    for (int k = 0; k < 70; ++k) {
        float start = 0.45f * std::pow(rng.Uniform(), 1.8f);
        float hz = rng.Range(2200, 7500);
        float decay = rng.Range(0.02f, 0.12f);
        float amp = rng.Range(0.05f, 0.22f) * (1 - start);
        Buffer shard(Samples(decay * 6));
        Osc p1(rng.Uniform()), p2(rng.Uniform());
        for (size_t i = 0; i < shard.size(); ++i) {
            float t = float(i) / kRate;
            shard[i] = (p1.Sine(hz) + 0.5f * p2.Sine(hz * 2.76f)) * Percussive(t, 0.0008f, decay);
        }
        Mix(b, shard, Samples(start), amp);
    }
    Edges(b, 0.0005f, 0.05f);
    return WithRoom(b, 0.3f, 0.8f, 0.3f);
}

// The level is lost: a muted horn sliding down by semitones, the last note
// long and wavering.
Buffer FailureSting() {
    struct Note {
        float at, length, midi;
    } notes[] = {{0.0f, 0.22f, 64}, {0.28f, 0.22f, 63}, {0.56f, 0.22f, 62}, {0.84f, 0.7f, 61}};
    Buffer b(Samples(1.9f), 0.0f);
    uint32_t seed = 51;
    for (const Note& n : notes) {
        Buffer h = Horn(MidiHz(n.midi), n.length, 0.3f, seed++);
        if (n.length > 0.5f) {
            // The long last note sags and wobbles.
            Osc wobble;
            for (size_t i = 0; i < h.size(); ++i)
                h[i] *= 0.8f + 0.2f * wobble.Sine(6);
        }
        Mix(b, h, Samples(n.at), 1.0f);
    }
    Edges(b, 0.002f, 0.1f);
    return WithRoom(b, 0.25f, 1.0f, 0.4f);
}

// A blade cutting the air: a fast, narrow sweep with a faint ring of steel.
Buffer SwordSwish() {
    const float length = 0.32f;
    Buffer b(Samples(length));
    Rng rng(67);
    Svf band, band2;
    Osc ring1, ring2;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate, u = t / length;
        float sweep = 900 + 5200 * Bell(u, 0.3f);
        float n = rng.Noise();
        float air = band.Band(n, sweep, 3.0f) + 0.5f * band2.Band(n, sweep * 0.55f, 2.0f);
        float steel =
            (ring1.Sine(3150) + 0.6f * ring2.Sine(4870)) * Percussive(t - 0.05f, 0.01f, 0.09f);
        b[i] = Bell(u, 0.28f) * air + 0.05f * steel;
    }
    Edges(b, 0.001f, 0.02f);
    return b;
}

// The level is won: a rising call on horns, then a held major chord with a
// drum under it and bells on top.
Buffer VictoryFanfare() {
    struct Note {
        float at, length, midi;
    } call[] = {{0.00f, 0.11f, 67}, {0.13f, 0.11f, 72}, {0.26f, 0.11f, 76},
                {0.39f, 0.22f, 79}, {0.66f, 0.11f, 76}, {0.79f, 0.9f, 79}};
    Buffer b(Samples(2.3f), 0.0f);
    uint32_t seed = 71;
    for (const Note& n : call)
        Mix(b, Horn(MidiHz(n.midi), n.length, 0.8f, seed++), Samples(n.at), 0.9f);
    for (float midi : {60.0f, 64.0f, 67.0f, 72.0f})
        Mix(b, Horn(MidiHz(midi), 0.9f, 0.6f, seed++), Samples(0.79f), 0.45f);
    // A timpani-like drum on the chord.
    Buffer drum(Samples(0.8f));
    Osc skin;
    Rng rng(79);
    Svf mallet;
    for (size_t i = 0; i < drum.size(); ++i) {
        float t = float(i) / kRate;
        drum[i] =
            skin.Sine(98 * (1 + 0.15f * std::exp(-t / 0.03f))) * Percussive(t, 0.002f, 0.25f) +
            0.3f * mallet.Low(rng.Noise(), 800) * Percussive(t, 0.001f, 0.02f);
    }
    Mix(b, drum, Samples(0.79f), 0.6f);
    // Bells sparkle above the chord.
    for (int k = 0; k < 4; ++k) {
        float hz = MidiHz(84.0f + float(std::array<int, 4>{0, 4, 7, 12}[size_t(k)]));
        Buffer bell(Samples(1.2f));
        Osc p1, p2, p3;
        for (size_t i = 0; i < bell.size(); ++i) {
            float t = float(i) / kRate;
            float env = Percussive(t, 0.002f, 0.35f);
            // Inharmonic partials that die faster than the fundamental.
            bell[i] = env * (p1.Sine(hz) + 0.4f * env * p2.Sine(hz * 2.76f) +
                             0.2f * env * env * p3.Sine(hz * 5.4f));
        }
        Mix(b, bell, Samples(0.79f + 0.07f * float(k)), 0.08f);
    }
    Edges(b, 0.002f, 0.15f);
    return WithRoom(b, 0.3f, 1.1f, 0.5f);
}

// An interface click: a soft, short wooden tock.
Buffer Click() {
    Buffer b(Samples(0.07f));
    Osc tone;
    Rng rng(89);
    Svf tick;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = float(i) / kRate;
        float hz = 900 + 700 * std::exp(-t / 0.006f);
        b[i] = tone.Sine(hz) * Percussive(t, 0.0008f, 0.012f) +
               0.25f * tick.High(rng.Noise(), 4000) * Percussive(t, 0.0002f, 0.002f);
    }
    Edges(b, 0.0003f, 0.01f);
    return b;
}

}  // namespace effects
