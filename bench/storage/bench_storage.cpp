// Settings writes per second, each one committed, in both sync modes, and the
// cost of a read. A volume slider writes on every change, so a write must stay
// far below a frame; the sound manager reads the switches and volumes every
// frame, so a read must cost next to nothing and allocate nothing
// (allocations_per_read).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "bench/support/alloc_counter.h"
#include "platform/storage/settings_store.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed afterwards.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "arcblade-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!m_Path.empty()) fs::remove_all(m_Path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& Path() const { return m_Path; }

  private:
    fs::path m_Path;
};

void Write(benchmark::State& state, engine::SettingsStoreOptions::Sync sync) {
    ScratchFolder folder;
    engine::SettingsStore store(folder.Path(), {.sync = sync});
    if (!store.IsPersistent()) {
        state.SkipWithError("no database file");
        return;
    }
    float volume = 0.0f;
    for (auto _ : state) {
        store.SetFloat("SFXVolume", volume);
        volume += 0.001f;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_SetFloatSyncFull(benchmark::State& state) {
    Write(state, engine::SettingsStoreOptions::Sync::Full);
}
void BM_SetFloatSyncNormal(benchmark::State& state) {
    Write(state, engine::SettingsStoreOptions::Sync::Normal);
}

void BM_GetInt(benchmark::State& state) {
    ScratchFolder folder;
    engine::SettingsStore store(folder.Path());
    store.SetInt("CurrentLevel", 12);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("CurrentLevel"));
    state.SetItemsProcessed(state.iterations());
}

// What the sound manager reads each frame, by keys it holds as text.
void BM_ReadsOfAFrame(benchmark::State& state) {
    ScratchFolder folder;
    engine::SettingsStore store(folder.Path());
    store.SetInt("IsSFXOn", 1);
    store.SetFloat("SFXVolume", 0.8f);
    store.SetFloat("MusicVolume", 0.6f);
    constexpr std::string_view kSfx = "IsSFXOn", kSfxVolume = "SFXVolume",
                               kMusicVolume = "MusicVolume", kAbsent = "IsMusicOn";
    auto frame = [&] {
        benchmark::DoNotOptimize(store.GetInt(kSfx, 1));
        benchmark::DoNotOptimize(store.GetFloat(kSfxVolume, 1.0f));
        benchmark::DoNotOptimize(store.GetFloat(kMusicVolume, 1.0f));
        benchmark::DoNotOptimize(store.GetInt(kAbsent, 1));
    };
    // Counted over frames of its own, apart from the harness's bookkeeping.
    constexpr int kCountedFrames = 1000;
    const uint64_t before = benchsupport::AllocationCount();
    for (int i = 0; i < kCountedFrames; ++i)
        frame();
    const uint64_t allocations = benchsupport::AllocationCount() - before;
    for (auto _ : state)
        frame();
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["allocations_per_read"] = double(allocations) / (kCountedFrames * 4);
}

BENCHMARK(BM_SetFloatSyncFull)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SetFloatSyncNormal)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadsOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
