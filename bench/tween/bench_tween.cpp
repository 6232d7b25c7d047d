// Tween throughput with 10,000 running tweens, beside the same float tweens
// in tweeny (a bare interpolation library: no pool, ids, time modes or
// sequences) in the same program, and the heap allocations per frame while
// tweens, delayed calls and sequences are made and killed at a steady rate.

#include <benchmark/benchmark.h>

#include <tweeny/tweeny.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/core/game_object.h"
#include "platform/loop/engine.h"
#include "platform/tween/tween_manager.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;
constexpr int kFrames = 100;  // 1.67 s of 2 s tweens: none ends while timed

// The curves both sides run, one per tween in turn.
constexpr Ease kEases[] = {Ease::Linear, Ease::InOutQuad, Ease::OutCubic, Ease::InOutSine};

// 10,000 float tweens of ours, each writing its own value.
struct OurFloats {
    TweenManager tweens;
    std::vector<float> values = std::vector<float>(kTweens, 0.0f);
    OurFloats() {
        tweens.Reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            float* v = &values[size_t(i)];
            tweens
                .To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i % 3), 2.0f)
                .SetEase(kEases[i % 4]);
        }
        tweens.Update(UpdateMode::Normal, 0, 0);  // started: the start values are read
    }
    void Frame() { tweens.Update(UpdateMode::Normal, 1.0f / 60, 1.0f / 60); }
};

// The same in tweeny: 2000 ms tweens stepped by 16 ms, the value kept.
struct TweenyFloats {
    using T = tweeny::tween<float>;
    std::vector<T> tweens;
    std::vector<float> values = std::vector<float>(kTweens, 0.0f);
    TweenyFloats() {
        tweens.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            auto t = tweeny::from(0.0f).to(1.0f + float(i % 3)).during(2000);
            switch (i % 4) {
                case 0:
                    t.via(tweeny::easing::linear);
                    break;
                case 1:
                    t.via(tweeny::easing::quadraticInOut);
                    break;
                case 2:
                    t.via(tweeny::easing::cubicOut);
                    break;
                default:
                    t.via(tweeny::easing::sinusoidalInOut);
                    break;
            }
            tweens.push_back(t);
        }
    }
    void Frame() {
        for (size_t i = 0; i < tweens.size(); ++i)
            values[i] = tweens[i].step(16);
    }
};

// Updates per millisecond over kFrames frames of a fresh set.
template <typename Set>
double UpdatesPerMs() {
    auto set = std::make_unique<Set>();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i)
        set->Frame();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(set->values.data());
    return double(kFrames) * kTweens / ms;
}

// 10,000 endless yoyo moves of transforms, each on its own object.
struct Movers {
    Engine engine;
    TweenManager tweens{&engine};
    std::vector<Transform*> targets;

    Movers() {
        tweens.Reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) {
            Transform& t = engine.GetScene().CreateObject("mover")->GetTransform();
            targets.push_back(&t);
            tweens.MoveLocal(t, {float(i % 7), 1, 0}, 1.0f + float(i % 5) * 0.1f)
                .SetEase(static_cast<Ease>(1 + i % 35))
                .SetLoops(-1, LoopType::Yoyo);
        }
    }
};

void BM_Update10000TransformTweens(benchmark::State& state) {
    Movers m;
    for (auto _ : state)
        m.tweens.Update(UpdateMode::Normal, 1.0f / 60, 1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Update10000TransformTweens)->Unit(benchmark::kMicrosecond);

void BM_Update10000FloatTweens(benchmark::State& state) {
    TweenManager tweens;
    std::vector<float> values(kTweens, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        float* v = &values[size_t(i)];
        tweens.To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 2.0f)
            .SetLoops(-1, LoopType::Restart);
    }
    for (auto _ : state)
        tweens.Update(UpdateMode::Normal, 1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(values.data());
    state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_Update10000FloatTweens)->Unit(benchmark::kMicrosecond);

// Killing one target's tweens among 10,000 running ones, and making them
// again, as the trajectory preview and the health bars do many times a frame.
void BM_KillTargetAmong10000(benchmark::State& state) {
    Movers m;
    size_t i = 0;
    int made = 0;
    for (auto _ : state) {
        Transform& t = *m.targets[i];
        benchmark::DoNotOptimize(m.tweens.KillTarget(t));
        m.tweens.MoveLocal(t, {1, 1, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo);
        i = (i + 7919) % m.targets.size();
        if (++made % 1024 == 0) {
            // Killed slots are recycled between updates; keep the pool from growing.
            state.PauseTiming();
            m.tweens.Update(UpdateMode::Normal, 0, 0);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KillTargetAmong10000)->Unit(benchmark::kNanosecond);

// Each frame: kill and remake a slice of moves, start punches, delayed calls
// and a short sequence, as the game's buttons, dots and coins do.
struct Churn {
    Engine engine;
    TweenManager tweens{&engine};
    std::vector<Transform*> targets;
    std::vector<Tween> handles;
    int frame = 0;
    int completed = 0;

    Churn() {
        for (int i = 0; i < 2000; ++i) {
            Transform& t = engine.GetScene().CreateObject("dot")->GetTransform();
            targets.push_back(&t);
            handles.push_back(Make(i));
        }
    }
    Tween Make(int i) {
        return tweens.MoveLocal(*targets[size_t(i)], {1, float(i % 3), 0}, 0.5f)
            .SetLoops(2, LoopType::Yoyo)
            .OnComplete([this] { ++completed; });
    }
    void Step() {
        for (int k = 0; k < 50; ++k) {
            const int i = (frame * 50 + k) % int(targets.size());
            Transform& t = *targets[size_t(i)];
            tweens.KillTarget(t, k % 2 == 0);
            handles[size_t(i)] = Make(i);
            if (k % 10 == 0) tweens.PunchScale(t, {0.1f, 0.1f, 0.1f}, 0.2f);
        }
        tweens.DelayedCall(0.1f, [this] { ++completed; });
        Sequence s = tweens.NewSequence();
        Transform& t = *targets[size_t(frame % 97)];
        const Vector3 path[] = {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}};
        s.Append(tweens.Scale(t, 1.2f, 0.1f))
            .Append(tweens.PathLocal(t, path, 4.0f).SetSpeedBased())
            .AppendCallback([this] { ++completed; });
        engine.Frame();
        ++frame;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Float tweens, ours and tweeny's, runs taken in turn so that both see the
    // same machine; the median of each.
    {
        std::vector<double> ours, bare;
        for (int run = 0; run < 7; ++run) {
            ours.push_back(UpdatesPerMs<OurFloats>());
            bare.push_back(UpdatesPerMs<TweenyFloats>());
        }
        std::sort(ours.begin(), ours.end());
        std::sort(bare.begin(), bare.end());
        const double a = ours[ours.size() / 2], b = bare[bare.size() / 2];
        std::printf(
            "float_tweens: %d\ntween_updates_per_ms: %.0f\ntweeny_updates_per_ms: %.0f\n"
            "tween_over_tweeny: %.2f\n",
            kTweens, a, b, a / b);
    }

    // Transform moves: best of several runs of 100 updates of 10,000 tweens.
    {
        Movers m;
        m.tweens.Update(UpdateMode::Normal, 0, 0);
        double best = 0;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < 100; ++i)
                m.tweens.Update(UpdateMode::Normal, 1.0f / 60, 1.0f / 60);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            best = std::max(best, 100.0 * kTweens / ms);
        }
        std::printf("transform_tweens: %d\ntransform_updates_per_ms: %.0f\n", kTweens, best);
    }

    // Steady state: after the pool has grown, a frame allocates nothing.
    {
        Churn c;
        for (int i = 0; i < 300; ++i)
            c.Step();
        const int frames = 600;
        const uint64_t before = benchsupport::AllocationCount();
        for (int i = 0; i < frames; ++i)
            c.Step();
        const uint64_t total = benchsupport::AllocationCount() - before;
        // Rounded up, so that a single allocation anywhere in the run shows.
        std::printf("churn_frames: %d\nallocations_total: %llu\nallocations_per_frame: %llu\n",
                    frames, (unsigned long long)total,
                    (unsigned long long)((total + frames - 1) / frames));
    }
    return 0;
}
