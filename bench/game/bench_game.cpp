// The whole game, headless, on the busiest shipped level over one scripted
// attempt: the finger held for 2 s of aiming, the launch, the flight and the
// kill. Prints the frame's cost, the physics step's share of it, and heap
// allocations per frame while aiming and flying (the solver's point list,
// the preview's dots and everything else a frame touches are reused).
//
//   bench_game [--level N] [--attempts N]

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/log/log.h"
#include "tests/scenarios/gameplay/level_play.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double frameUs = 0;
    double physicsUs = 0;
    uint64_t allocations = 0;
};

// Times the physics phase of each frame with hooks on either side of the
// physics world's own.
class PhysicsTimer {
  public:
    explicit PhysicsTimer(engine::Engine& engine) : m_Engine(engine) {
        m_Before = engine.AddHook(
            engine::FramePhase::Physics, [this] { m_Start = Clock::now(); }, -1000000);
        m_After = engine.AddHook(
            engine::FramePhase::Physics,
            [this] {
                m_Us += std::chrono::duration<double, std::micro>(Clock::now() - m_Start).count();
            },
            1000000);
    }
    ~PhysicsTimer() {
        m_Engine.RemoveHook(m_Before);
        m_Engine.RemoveHook(m_After);
    }
    double Take() {
        const double us = m_Us;
        m_Us = 0;
        return us;
    }

  private:
    engine::Engine& m_Engine;
    engine::Engine::HookId m_Before = 0, m_After = 0;
    Clock::time_point m_Start;
    double m_Us = 0;
};

std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("ARCBLADE_SOURCE_DIR")) return env;
    return ARCBLADE_SOURCE_DIR_FALLBACK;
}

double Mean(const std::vector<double>& v) {
    double sum = 0;
    for (double x : v)
        sum += x;
    return v.empty() ? 0 : sum / double(v.size());
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

}  // namespace

int main(int argc, char** argv) {
    int levelIndex = 2;  // the busiest shipped level
    int attempts = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--level"))
            levelIndex = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--attempts"))
            attempts = std::atoi(argv[i + 1]);
        else {
            std::fprintf(stderr, "bench_game: unknown option '%s' (--level N, --attempts N)\n",
                         argv[i]);
            return 2;
        }
    }
    engine::Log::SetLevel(engine::LogLevel::Error);

    std::vector<double> frames, physics;
    uint64_t steadyAllocations = 0;
    size_t steadyFrames = 0;
    int kills = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() /
            ("arcblade-bench-game-" + std::to_string(attempt) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(data);
        {
            scenario::LevelPlay play(SourceDir() / "resources", data, levelIndex);
            if (!play.Loaded()) {
                std::fprintf(stderr, "bench_game: the main scene could not be loaded\n");
                return 1;
            }
            play.Start();
            play.Frames(30);  // the level settles on its ground
            PhysicsTimer timer(play.Session().Engine());

            // The nearest enemy is the target of the attempt.
            Enemy* target = nullptr;
            float best = 1e9f;
            const engine::Vector3 hero = play.Hero().GetTransform().Position();
            for (const auto& e : play.TheLevel().Enemies) {
                const float d = engine::math::Distance(e->GetTransform().Position(), hero);
                if (d < best) best = d, target = e.Get();
            }
            const engine::Vector3 aimAt = target->GetTransform().Position();

            // One frame per sample; the first second of aiming warms the
            // pools and buffers up and is timed but not counted for
            // allocations.
            auto frame = [&](bool countAllocations) {
                const uint64_t allocs = benchsupport::AllocationCount();
                const auto start = Clock::now();
                play.Frame();
                const auto end = Clock::now();
                // Read before the samples below are stored: the benchmark's
                // own bookkeeping is not the game's.
                const uint64_t made = benchsupport::AllocationCount() - allocs;
                frames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
                physics.push_back(timer.Take());
                // The frame of the kill starts its effects (shake, slow
                // motion, haptics, pooled shards): the kill's own, not steady.
                if (countAllocations && !target->IsDead) {
                    steadyAllocations += made;
                    ++steadyFrames;
                }
            };
            play.Press(play.FingerFor(aimAt));
            for (int i = 0; i < 120; ++i) {
                frame(i >= 60);
                play.Script().MovePointer(play.FingerFor(aimAt, 10.5f, hero));
            }
            play.Release();
            for (int i = 0; i < 600 && !target->IsDead; ++i)
                frame(true);
            kills += target->IsDead ? 1 : 0;
            // The kill's own frames (the one it happens in, the shatter, the
            // level end) are not steady state.
        }
        std::filesystem::remove_all(data);
    }

    const double frameMean = Mean(frames);
    const double physicsMean = Mean(physics);
    std::printf("level %d, attempts %d, kills %d, frames %zu\n", levelIndex, attempts, kills,
                frames.size());
    std::printf("frame_us_mean %.1f\n", frameMean);
    std::printf("frame_us_p99 %.1f\n", Percentile(frames, 0.99));
    std::printf("physics_us_mean %.1f\n", physicsMean);
    std::printf("frame_over_physics %.2f\n", physicsMean > 0 ? frameMean / physicsMean : 0.0);
    std::printf("allocations_per_frame %.3f\n",
                steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0.0);
    return kills == attempts ? 0 : 1;
}
