// Effects per frame: 2,000 live particles in four systems (two simulated in
// world space, two in local space, all with gravity, a colour gradient and a
// size curve) and four trails on objects circling the scene, simulated and
// appended to the draw list each frame, headless. Prints the cost of a frame
// and the heap allocations per frame once everything runs steadily.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/null/null_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

using namespace engine;

namespace {

constexpr int kSystems = 4;
constexpr int kParticlesPerSystem = 500;
constexpr int kTrails = 4;

struct FxScene {
    Engine engine;
    NullRenderer renderer{engine};
    std::vector<Transform*> movers;
    std::vector<ParticleSystem*> systems;
    int frame = 0;

    FxScene() {
        Transform& eye = engine.GetScene().CreateObject("Camera")->GetTransform();
        eye.GetGameObject().AddComponent<Camera>();
        eye.SetPositionAndRotation({0, 8, -14}, math::Euler(25, 0, 0));
        for (int i = 0; i < kSystems; ++i) {
            GameObject* go = engine.GetScene().CreateObject("Sparks");
            go->SetActive(false);
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->m_MaxParticles = kParticlesPerSystem;
            ps->m_RateOverTime = 2000;  // far more than the cap holds: stays full
            ps->m_StartLifetime = FloatRange(1.5f, 2.5f);
            ps->m_StartSpeed = FloatRange(2, 6);
            ps->m_StartSize = FloatRange(0.1f, 0.3f);
            ps->m_GravityModifier = 0.5f;
            ps->m_Shape = i % 2 ? ParticleShape::Cone : ParticleShape::Sphere;
            ps->m_SimulationSpace = i % 2 ? SimulationSpace::Local : SimulationSpace::World;
            ps->m_ColorOverLifetime.keys = {{0, {1, 0.9f, 0.3f, 1}}, {1, {1, 0.2f, 0, 0}}};
            ps->m_SizeOverLifetime = AnimationCurve::Linear(0, 1, 1, 0.2f);
            go->SetActive(true);
            systems.push_back(ps);
            movers.push_back(&go->GetTransform());
        }
        for (int i = 0; i < kTrails; ++i) {
            GameObject* go = engine.GetScene().CreateObject("Hero");
            auto* trail = go->AddComponent<TrailRenderer>();
            trail->m_Time = 1;
            trail->m_MinVertexDistance = 0.05f;
            trail->m_WidthCurve = AnimationCurve::Linear(0, 1, 1, 0);
            trail->m_WidthMultiplier = 0.4f;
            movers.push_back(&go->GetTransform());
        }
    }

    // Everything circles at about 10 units a second, so every trail records
    // a point each frame and world-space particles spread along the path.
    void Step() {
        float t = float(frame++) / 60.0f;
        for (size_t i = 0; i < movers.size(); ++i) {
            float a = t * 2.0f + float(i);
            movers[i]->SetPosition({std::cos(a) * 5, 1 + float(i % 3), std::sin(a) * 5});
        }
        engine.Frame();
    }

    size_t LiveParticles() const {
        size_t n = 0;
        for (const ParticleSystem* ps : systems)
            n += ps->ParticleCount();
        return n;
    }
};

void BM_FxFrame2000Particles4Trails(benchmark::State& state) {
    FxScene s;
    for (int i = 0; i < 180; ++i)
        s.Step();
    for (auto _ : state)
        s.Step();
    state.counters["particles"] = double(s.LiveParticles());
}
BENCHMARK(BM_FxFrame2000Particles4Trails)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    FxScene s;
    for (int i = 0; i < 300; ++i)  // pools and buffers reach their steady sizes
        s.Step();

    // Cost: the best of five runs of 300 frames (simulation, camera-facing
    // quads and strips, and the backend's clear of the list).
    const int frames = 300;
    double best = 1e30;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < frames; ++i)
            s.Step();
        const double us =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count();
        best = std::min(best, us / frames);
    }
    std::printf("particles: %zu\ntrails: %d\nparticles_update_us: %.1f\n", s.LiveParticles(),
                kTrails, best);
    std::printf("draw_batches: %zu\n", s.renderer.LastBatchCount());

    const int countedFrames = 600;
    const uint64_t before = benchsupport::AllocationCount();
    for (int i = 0; i < countedFrames; ++i)
        s.Step();
    const uint64_t total = benchsupport::AllocationCount() - before;
    // Rounded up, so that a single allocation anywhere in the run shows.
    std::printf("frames: %d\nallocations_total: %llu\nallocations_per_frame: %llu\n", countedFrames,
                (unsigned long long)total,
                (unsigned long long)((total + countedFrames - 1) / countedFrames));
    return 0;
}
