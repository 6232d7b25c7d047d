#pragma once
// The music loop: stereo, a whole number of bars, rendered so that its end
// runs straight into its start.

#include "tools/sounds/synth.h"

namespace music {

struct Stereo {
    synth::Buffer left, right;
};

inline constexpr int kBpm = 120;
inline constexpr int kBars = 12;
// 120 beats a minute at 44100 Hz: a beat is exactly 22050 samples.
inline constexpr size_t kBeat = size_t(synth::kRate) * 60 / kBpm;
inline constexpr size_t kLength = kBeat * 4 * kBars;

Stereo Loop();

}  // namespace music
