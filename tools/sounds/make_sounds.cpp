// make_sounds: synthesises the game's sound effects and music loop into
// <resources>/sounds/ as 16-bit 44100 Hz WAV files, each with its AudioClip
// asset beside it.
//
//   make_sounds resources

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/wav_file.h"
#include "tools/sounds/effects.h"
#include "tools/sounds/music.h"

namespace {

std::filesystem::path g_Out;
int g_Failures = 0;

// The clamp comes before the scaling, so a sample beyond full level stops at the limit instead of
// wrapping round to the other sign in 16 bits: 1.3 becomes 32767 and -1.3 becomes -32767.
int16_t ToPcm(float v) {
    return int16_t(std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767));
}

// A failure is printed and counted rather than thrown, so the remaining sounds are still written
// and main turns the count into its exit code.
void Save(const std::string& name, engine::PcmData pcm) {
    std::string why;
    std::filesystem::path wav = g_Out / (name + ".wav");
    nlohmann::ordered_json j;
    j["type"] = "AudioClip";
    j["file"] = "sounds/" + name + ".wav";
    std::ofstream json(g_Out / (name + ".json"), std::ios::trunc);
    json << j.dump(2) << "\n";
    if (!engine::WriteWav(wav, pcm, why) || !json) {
        std::fprintf(stderr, "make_sounds: %s: %s\n", wav.string().c_str(), why.c_str());
        ++g_Failures;
    }
}

// Takes the buffer by value because mastering rewrites it in place.
void Effect(const std::string& name, synth::Buffer b, float peak) {
    synth::Master(b, peak);
    engine::PcmData pcm;
    pcm.channels = 1;
    pcm.frequency = synth::kRate;
    for (float s : b)
        pcm.samples.push_back(ToPcm(s));
    Save(name, std::move(pcm));
}

}  // namespace

// Exits with 2 for wrong usage, 1 if the folder or any sound failed, and 0 otherwise.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds <resources folder>\n");
        return 2;
    }
    g_Out = std::filesystem::path(argv[1]) / "sounds";
    std::error_code ec;
    // A folder that already exists is no error, so the tool can be run again over its own output.
    std::filesystem::create_directories(g_Out, ec);
    if (ec) {
        std::fprintf(stderr, "make_sounds: cannot make %s: %s\n", g_Out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    // Peaks a little apart, so the everyday sounds sit under the big moments.
    Effect("launch_whoosh", effects::LaunchWhoosh(), 0.7f);
    Effect("shot", effects::Shot(), 0.8f);
    Effect("shatter", effects::Shatter(), 0.75f);
    Effect("failure", effects::FailureSting(), 0.8f);
    Effect("sword_swish", effects::SwordSwish(), 0.7f);
    Effect("victory", effects::VictoryFanfare(), 0.85f);
    Effect("click", effects::Click(), 0.6f);

    // The loop skips Effect because it arrives already mastered, both sides under one gain;
    // mastering again would bend the curve twice.
    music::Stereo loop = music::Loop();
    engine::PcmData pcm;
    pcm.channels = 2;
    pcm.frequency = synth::kRate;
    // Stereo samples are interleaved, left then right for each moment. Both sides have the same
    // length, so the left one can bound the loop.
    for (size_t i = 0; i < loop.left.size(); ++i) {
        pcm.samples.push_back(ToPcm(loop.left[i]));
        pcm.samples.push_back(ToPcm(loop.right[i]));
    }
    Save("music_loop", std::move(pcm));
    return g_Failures == 0 ? 0 : 1;
}
