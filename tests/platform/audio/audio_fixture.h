#pragma once
// Shared by the sound tests: generated tones, and a loopback device that
// renders what the sources play into memory.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/openal/openal_audio.h"
#include "platform/loop/engine.h"

namespace audio_test {

inline constexpr int kRate = 44100;

// A sine tone at `hz` and `amplitude` (of full scale), mono.
inline std::shared_ptr<engine::AudioClip> Tone(float hz, float seconds, float amplitude = 0.5f) {
    engine::PcmData pcm;
    pcm.frequency = kRate;
    pcm.samples.resize(size_t(seconds * kRate));
    for (size_t i = 0; i < pcm.samples.size(); ++i)
        pcm.samples[i] =
            int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * hz * i / kRate)));
    return engine::AudioClip::FromPcm(std::move(pcm), "tone");
}

// The left channel of rendered stereo frames.
struct Rendered {
    std::vector<float> left;

    float Rms() const {
        double sum = 0;
        for (float s : left)
            sum += double(s) * s;
        return left.empty() ? 0.0f : float(std::sqrt(sum / left.size()));
    }
    // Frequency from upward zero crossings.
    float Frequency() const {
        int crossings = 0;
        size_t first = 0, last = 0;
        for (size_t i = 1; i < left.size(); ++i)
            if (left[i - 1] < 0 && left[i] >= 0) {
                if (crossings == 0) first = i;
                last = i;
                ++crossings;
            }
        return crossings < 2 ? 0.0f : float(crossings - 1) * kRate / float(last - first);
    }
    // Magnitude of one frequency (a single DFT bin), relative to full scale.
    float Magnitude(float hz) const {
        double re = 0, im = 0;
        for (size_t i = 0; i < left.size(); ++i) {
            double a = 2 * M_PI * hz * double(i) / kRate;
            re += left[i] * std::cos(a);
            im += left[i] * std::sin(a);
        }
        return float(2 * std::sqrt(re * re + im * im) / double(left.size()));
    }
};

class LoopbackTest : public ::testing::Test {
  protected:
    LoopbackTest() {
        std::string why;
        audio = engine::OpenAlAudio::OpenLoopback(engine, kRate, &why);
        EXPECT_TRUE(audio) << "OpenAL Soft loopback device: " << why;
    }
    // Renders `seconds` of output, then lets the facade notice what ended.
    Rendered Render(float seconds) {
        std::vector<int16_t> frames(size_t(seconds * kRate) * 2);
        audio->RenderSamples(frames.data(), int(frames.size() / 2));
        audio->Update(seconds);
        Rendered r;
        for (size_t i = 0; i < frames.size(); i += 2)
            r.left.push_back(frames[i] / 32768.0f);
        return r;
    }
    engine::Engine engine;
    std::unique_ptr<engine::OpenAlAudio> audio;
};

}  // namespace audio_test
