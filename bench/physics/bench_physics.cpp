// The physics step of a world like a level: about 60 static colliders
// (floor, walls, platforms, boxes), 15 dynamic bodies kept moving, 10 trigger
// volumes with listeners. Prints the mean microseconds per step and the heap
// allocations per step once the world runs steadily, then the same for the
// queries gameplay makes (a ray cast, a ray cast of every hit, a sphere cast
// and a sphere overlap across the level), then pooled objects going back and
// out again. Heap allocations are counted twice: the program's own (operator
// new) and those Bullet makes through its allocator.
//
// Last, the third shipped level in the whole game, headless, beside a copy of
// its Bullet world with nothing of the engine around it, stepped in lockstep
// (one step each per frame, the copy's kinematic bodies following the
// game's): the engine's physics phase over the bare step.

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "bench/support/alloc_counter.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/bare_bullet_copy.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/contact_listener.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/time/time.h"
#include "tests/scenarios/gameplay/level_play.h"

using namespace engine;

namespace {

std::atomic<uint64_t> g_BulletAllocations{0};

void* CountedBulletAlloc(size_t size) {
    g_BulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}

struct Counter : Component, ContactListener {
    int events = 0;
    void OnTriggerEnter(Collider&) override { ++events; }
    void OnTriggerStay(Collider&) override { ++events; }
    void OnCollisionEnter(const Collision& c) override { events += int(c.ContactCount()); }
};

struct World {
    Engine engine;
    PhysicsWorld world{engine};
    std::vector<Rigidbody*> bodies;
    std::vector<Counter*> counters;
    int step = 0;

    GameObject* Make(const char* name, const Vector3& at) {
        GameObject* go = engine.GetScene().CreateObject(name);
        go->GetTransform().SetPosition(at);
        return go;
    }

    long long Reports() const {
        long long n = 0;
        for (Counter* c : counters)
            n += c->events;
        return n;
    }

    World() {
        Make("Floor", {0, -0.5f, 0})->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
        for (int i = 0; i < 4; ++i) {  // outer walls
            GameObject* w = Make(
                "Wall", {i < 2 ? (i ? 20.f : -20.f) : 0, 2, i >= 2 ? (i == 3 ? 20.f : -20.f) : 0});
            w->AddComponent<BoxCollider>()->SetSize(i < 2 ? Vector3(1, 4, 40) : Vector3(40, 4, 1));
        }
        for (int i = 0; i < 55; ++i) {  // platforms, boxes, pillars
            float x = float(i % 11) * 3.5f - 17.5f, z = float(i / 11) * 7.0f - 14.0f;
            GameObject* s = Make("Prop", {x, 0.5f + float(i % 3), z});
            s->GetTransform().SetEulerAngles({0, float(i * 17 % 90), 0});
            s->AddComponent<BoxCollider>()->SetSize({1.5f, 1, 1.5f});
        }
        for (int i = 0; i < 10; ++i) {  // bombs, finish, wind areas, buttons
            GameObject* t = Make("Zone", {float(i) * 3.5f - 16, 1, float(i % 2) * 10 - 5});
            auto* box = t->AddComponent<BoxCollider>();
            box->SetSize({3, 2, 3});
            box->SetIsTrigger(true);
            counters.push_back(t->AddComponent<Counter>());
        }
        for (int i = 0; i < 15; ++i) {  // hero, enemies, fragments
            GameObject* b =
                Make("Body", {float(i % 5) * 6 - 12, 3 + float(i / 5), float(i / 5) * 6 - 6});
            if (i % 3 == 0) {
                auto* c = b->AddComponent<CapsuleCollider>();
                c->SetRadius(0.4f);
                c->SetHeight(1.8f);
            } else if (i % 3 == 1) {
                b->AddComponent<SphereCollider>()->SetRadius(0.5f);
            } else {
                b->AddComponent<BoxCollider>()->SetSize({0.8f, 0.8f, 0.8f});
            }
            auto* rb = b->AddComponent<Rigidbody>();
            if (i % 3 == 0) rb->SetConstraints(kFreezeRotationX | kFreezeRotationZ);
            counters.push_back(b->AddComponent<Counter>());
            bodies.push_back(rb);
        }
    }

    // Kicks the bodies now and then, as launches and blasts do, so they stay awake.
    void Step() {
        if (step % 75 == 0) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                float s = float((step / 75 + int(i)) % 7) - 3;
                bodies[i]->SetVelocity({s * 2, 3, -s * 1.5f});
            }
        }
        ++step;
        world.Step(0.02f);
    }
};

void BM_LevelStep(benchmark::State& state) {
    World level;
    for (int i = 0; i < 200; ++i)
        level.Step();
    for (auto _ : state)
        level.Step();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LevelStep)->Unit(benchmark::kMicrosecond);

// One of each query, from changing places across the level, into kept buffers.
struct Queries {
    std::vector<RaycastHit> hits;
    std::vector<Collider*> found;
    int n = 0;
    long long seen = 0;

    void Run() {
        float x = float(n % 37) - 18.0f, z = float(n % 23) - 11.0f;
        ++n;
        RaycastHit hit;
        Ray across({-19, 1, z}, {1, 0, 0.1f});
        seen += Physics::Raycast(across, hit) ? 1 : 0;
        seen += static_cast<long long>(Physics::RaycastAll(across, hits));
        seen += Physics::SphereCast(Ray({x, 6, z}, {0, -1, 0}), 0.5f, hit) ? 1 : 0;
        seen += static_cast<long long>(Physics::OverlapSphere({x, 1, z}, 3.0f, found));
    }
};

void BM_Queries(benchmark::State& state) {
    World level;
    for (int i = 0; i < 200; ++i)
        level.Step();
    Queries q;
    for (auto _ : state)
        q.Run();
    benchmark::DoNotOptimize(q.seen);
}
BENCHMARK(BM_Queries)->Unit(benchmark::kMicrosecond);

// A pooled shot (a kinematic trigger ball) and a shattered piece (a dynamic
// box thrown out) in the level, going back to the pool and out again.
struct Pooled {
    World& level;
    GameObject* shot;
    GameObject* piece;
    int cycle = 0;

    explicit Pooled(World& l) : level(l) {
        shot = level.Make("Shot", {-10, 1, -3});
        shot->SetLayer(11);
        auto* ball = shot->AddComponent<SphereCollider>();
        ball->SetRadius(0.12f);
        ball->SetIsTrigger(true);
        auto* rb = shot->AddComponent<Rigidbody>();
        rb->SetIsKinematic(true);
        rb->SetUseGravity(false);
        level.counters.push_back(shot->AddComponent<Counter>());
        piece = level.Make("Piece", {10, 2, 3});
        piece->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
        piece->AddComponent<Rigidbody>();
    }

    // Both go back, a step passes, both come out somewhere else, a step passes.
    void Cycle() {
        shot->SetActive(false);
        piece->SetActive(false);
        level.Step();
        float x = float(cycle % 9) * 4 - 16;
        ++cycle;
        shot->GetTransform().SetPosition({x, 1, -3});
        piece->GetTransform().SetPosition({-x, 2, 3});
        shot->SetActive(true);
        piece->SetActive(true);
        piece->GetComponent<Rigidbody>()->AddForce({1, 3, 0}, ForceMode::Impulse);
        level.Step();
    }
};

void BM_PooledReentry(benchmark::State& state) {
    World level;
    Pooled pooled(level);
    for (int i = 0; i < 100; ++i)
        level.Step();
    for (auto _ : state)
        pooled.Cycle();
}
BENCHMARK(BM_PooledReentry)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

// The time of the engine's physics phase in each frame, from hooks on either
// side of the physics world's own.
class PhysicsPhaseTimer {
  public:
    explicit PhysicsPhaseTimer(Engine& engine) : m_Engine(engine) {
        m_Before = engine.AddHook(
            FramePhase::Physics, [this] { m_Start = Clock::now(); }, -1000000);
        m_After = engine.AddHook(
            FramePhase::Physics,
            [this] {
                m_Us += std::chrono::duration<double, std::micro>(Clock::now() - m_Start).count();
                ++m_Steps;
            },
            1000000);
    }
    ~PhysicsPhaseTimer() {
        m_Engine.RemoveHook(m_Before);
        m_Engine.RemoveHook(m_After);
    }
    double Us() const { return m_Us; }
    int Steps() const { return m_Steps; }

  private:
    Engine& m_Engine;
    Engine::HookId m_Before = 0, m_After = 0;
    Clock::time_point m_Start;
    double m_Us = 0;
    int m_Steps = 0;
};

std::filesystem::path SourceDir() {
    if (const char* env = std::getenv("ARCBLADE_SOURCE_DIR")) return env;
    return ARCBLADE_SOURCE_DIR_FALLBACK;
}

// The engine's physics phase and the bare copy's step, microseconds each,
// over `frames` frames of the level with the hero standing and the enemies
// about their business. False when the level cannot be played.
bool LevelLockstep(int levelIndex, int frames, double& oursUs, double& bareUs, int& steps,
                   size_t& objects) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("arcblade-bench-physics-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    bool ok = false;
    {
        scenario::LevelPlay play(SourceDir() / "resources", data, levelIndex);
        if (play.Loaded()) {
            play.Start();
            play.Frames(30);  // the level settles on its ground
            PhysicsWorld& world = play.Session().Physics();
            BareBulletCopy bare(world);
            objects = bare.ObjectCount();
            PhysicsPhaseTimer timer(play.Session().Engine());
            double bareTotal = 0;
            long long touching = 0;
            for (int i = 0; i < frames; ++i) {
                const int before = timer.Steps();
                play.Frame();
                bare.FollowKinematics();
                for (int k = before; k < timer.Steps(); ++k) {
                    const auto start = Clock::now();
                    touching += bare.Step(Time::FixedDeltaTime());
                    bareTotal +=
                        std::chrono::duration<double, std::micro>(Clock::now() - start).count();
                }
            }
            benchmark::DoNotOptimize(touching);
            steps = timer.Steps();
            oursUs = steps ? timer.Us() / steps : 0;
            bareUs = steps ? bareTotal / steps : 0;
            ok = steps > 0;
        }
    }
    std::filesystem::remove_all(data);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(CountedBulletAlloc, BulletFree);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto level = std::make_unique<World>();
    for (int i = 0; i < 400; ++i)  // settle, grow the buffers
        level->Step();
    const int steps = 5000;
    long long reportsBefore = level->Reports();
    uint64_t before = benchsupport::AllocationCount();
    uint64_t bulletBefore = g_BulletAllocations.load();
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        level->Step();
    auto t1 = std::chrono::steady_clock::now();
    uint64_t allocations = benchsupport::AllocationCount() - before;
    double us = std::chrono::duration<double, std::micro>(t1 - t0).count() / steps;
    std::printf("static_colliders: 60\ndynamic_bodies: 15\ntriggers: 10\nsteps: %d\n", steps);
    std::printf("physics_step_us: %.1f\n", us);
    std::printf("allocations_per_step: %.2f\n", double(allocations) / steps);
    std::printf("bullet_allocations_per_step: %.2f\n",
                double(g_BulletAllocations.load() - bulletBefore) / steps);
    // Trigger calls and contact points heard: the world is not idle.
    std::printf("reports_per_step: %.1f\n", double(level->Reports() - reportsBefore) / steps);

    Queries q;
    for (int i = 0; i < 100; ++i)  // grow the kept buffers
        q.Run();
    const int rounds = 5000;
    before = benchsupport::AllocationCount();
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i)
        q.Run();
    t1 = std::chrono::steady_clock::now();
    allocations = benchsupport::AllocationCount() - before;
    std::printf("query_round_us: %.1f\n",
                std::chrono::duration<double, std::micro>(t1 - t0).count() / rounds);
    std::printf("allocations_per_query_round: %.2f\n", double(allocations) / rounds);
    std::printf("hits_per_query_round: %.1f\n", double(q.seen) / (rounds + 100));

    Pooled pooled(*level);
    for (int i = 0; i < 20; ++i)  // the first lives make the records
        pooled.Cycle();
    const int cycles = 2000;
    reportsBefore = level->Reports();
    before = benchsupport::AllocationCount();
    bulletBefore = g_BulletAllocations.load();
    for (int i = 0; i < cycles; ++i)
        pooled.Cycle();
    allocations = benchsupport::AllocationCount() - before;
    std::printf("reentry_cycles: %d\n", cycles);
    std::printf("allocations_per_reentry_cycle: %.2f\n", double(allocations) / cycles);
    std::printf("bullet_allocations_per_reentry_cycle: %.2f\n",
                double(g_BulletAllocations.load() - bulletBefore) / cycles);
    std::printf("reports_per_reentry_cycle: %.1f\n",
                double(level->Reports() - reportsBefore) / cycles);
    // The zero is the point: a pooled object going back and out allocates nothing.
    if (allocations != 0) {
        std::fprintf(stderr, "bench_physics: pooled objects allocated %llu times in %d cycles\n",
                     static_cast<unsigned long long>(allocations), cycles);
        return 1;
    }
    level.reset();

    // The shipped level beside bare Bullet: the median of three runs.
    Log::SetLevel(LogLevel::Error);
    std::vector<double> ours, bare, ratios;
    int levelSteps = 0;
    size_t objects = 0;
    for (int run = 0; run < 3; ++run) {
        double a = 0, b = 0;
        if (!LevelLockstep(2, 600, a, b, levelSteps, objects)) {
            std::fprintf(stderr, "bench_physics: the third level could not be played\n");
            return 1;
        }
        ours.push_back(a);
        bare.push_back(b);
        ratios.push_back(b > 0 ? a / b : 0);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("level: 3\nlevel_bullet_objects: %zu\nlevel_steps: %d\n", objects, levelSteps);
    std::printf("physics_step_us_level: %.1f\nbare_bullet_step_us_level: %.1f\n", median(ours),
                median(bare));
    std::printf("physics_over_bare_bullet: %.2f\n", median(ratios));
    return 0;
}
