// Frame cost of the GL renderer at the phone's portrait size, offscreen
// (SDL_VIDEODRIVER=offscreen unless the environment names a driver): a
// level-sized scene of 300 lit meshes of 6 kinds in two materials, a third
// of them turning every frame, 40 unlit dots, 2,000 particles in four
// systems, four trails behind circling objects, a ground, one shadowing light.
// Prints the mean and 99th-percentile frame time (drawing and presenting,
// finished on the GPU), the draw calls of a frame and the heap allocations
// per frame once warm.
//
// Then the same scene again with 200 texture-scrolling belts added, each
// rewriting a mesh copy of its own every frame (UVPanner): the same figures
// with the prefix "panning_", and the mesh uploads of a frame.

#include "platform/render/gl/gl_api.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/support/alloc_counter.h"
#include "feedback/tweens/uv_panner.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/trail_renderer.h"
#include "platform/window/window.h"

using namespace engine;

namespace {

// Each call makes a separate material, so objects meant to share one must be given the same
// pointer, as the red and blue meshes are.
std::shared_ptr<Material> MakeMaterial(const char* shader, const Color& c) {
    auto m = std::make_shared<Material>();
    m->SetShader(shader);
    m->SetMainColor(c);
    return m;
}

// The mesh name doubles as the object's name. The renderer is returned so that the caller can
// adjust it further or reach its object and transform.
MeshRenderer* Place(Scene& scene, const char* mesh, const std::shared_ptr<Material>& material,
                    const Vector3& at, const Vector3& scale) {
    GameObject* go = scene.CreateObject(mesh);
    go->GetTransform().SetPosition(at);
    go->GetTransform().SetLocalScale(scale);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->SetSharedMaterial(AssetRef<Material>(material));
    return r;
}

}  // namespace

int main() {
    // This has to come before the window opens, because SDL picks its driver when video starts.
    // The final 0 leaves a driver already set in the environment alone.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Declared first, so it is destroyed last, after the window, the renderer and the engine.
    EngineContext::Scope scope;
    WindowOptions wo;
    // Waiting for the display would hide the cost of the frame behind the refresh interval.
    wo.vsync = false;
    std::string error;
    auto window = Window::Open(wo, error);
    if (!window) {
        std::fprintf(stderr, "bench_render_scene: %s\n", error.c_str());
        return 4;
    }
    auto engine = std::make_unique<Engine>();
    gl::GlRenderer::Options ro;
    ro.es = window->IsEs();
    ro.keepLastFrame = false;
    // Swapping alone can return while the GPU is still working. glFinish blocks until it is done,
    // which puts that time inside the engine's Frame call, where the clock is read. The window is
    // captured by reference and must outlive the renderer.
    ro.present = [&window] {
        window->Swap();
        glFinish();
    };
    auto renderer = std::make_unique<gl::GlRenderer>(*engine, window->DrawableWidth(),
                                                     window->DrawableHeight(), ro);
    Scene& scene = engine->GetScene();

    GameObject* cam = scene.CreateObject("Camera");
    cam->GetTransform().SetPosition({0, 17, -14});
    cam->GetTransform().SetEulerAngles({52, 0, 0});
    cam->AddComponent<Camera>()->SetFieldOfView(55);
    GameObject* sun = scene.CreateObject("Light");
    sun->GetTransform().SetEulerAngles({55, -35, 0});
    sun->AddComponent<Light>();
    scene.CreateObject("Settings")->AddComponent<RenderSettings>();

    Place(scene, "box", MakeMaterial("lit", Color(0.92f, 0.9f, 0.86f)), {0, -0.5f, 0}, {12, 1, 24});
    const char* kinds[6] = {"box", "sphere", "capsule", "cylinder", "cone", "quad"};
    auto red = MakeMaterial("lit", Color(0.85f, 0.2f, 0.2f));
    auto blue = MakeMaterial("lit", Color(0.15f, 0.35f, 0.9f));
    // A fixed seed, set before the first position is drawn, scatters the meshes the same way on
    // each run.
    Random::InitState(7);
    std::vector<Transform*> turning;

    // Kind and material both follow from i, so they are tied: box, capsule and cone are blue,
    // sphere, cylinder and quad are red. That gives six pairs of 50 meshes, not twelve. The
    // turning third falls on i % 6 of 0 or 3, so only boxes and cylinders turn.
    for (int i = 0; i < 300; ++i) {
        Vector3 at(Random::Range(-5.5f, 5.5f), 0.5f, Random::Range(-11.0f, 11.0f));
        MeshRenderer* r = Place(scene, kinds[i % 6], i % 2 ? red : blue, at, Vector3(0.5f));
        if (i % 3 == 0) turning.push_back(&r->GetTransform());
    }
    auto dot = MakeMaterial("unlit", Color(1, 1, 1));
    for (int i = 0; i < 40; ++i) {
        MeshRenderer* r = Place(scene, "sphere", dot,
                                {-4 + 0.2f * i, 1.5f + 0.02f * i, -6 + 0.3f * i}, Vector3(0.1f));
        r->m_CastShadows = false;
    }
    // Four fountains of 500 live particles each (250 a second for 2 s).
    for (int i = 0; i < 4; ++i) {
        GameObject* go = scene.CreateObject("Particles");
        go->GetTransform().SetPosition({-4.5f + 3 * i, 0.5f, 2});
        go->GetTransform().SetEulerAngles({-90, 0, 0});
        auto* ps = go->AddComponent<ParticleSystem>();
        // The cap equals rate times lifetime, 250 * 2 = 500. Changing one of the three alone
        // changes how many particles are alive in the steady state.
        ps->m_MaxParticles = 500;
        ps->m_RateOverTime = 250;
        ps->m_StartLifetime = FloatRange(2);
        ps->m_StartSpeed = FloatRange(2, 4);
        ps->m_StartSize = FloatRange(0.1f, 0.25f);
        ps->m_StartColor = Color(1, 0.8f, 0.3f, 0.8f);
        ps->m_GravityModifier = 0.3f;
        ps->m_SimulationSpace = SimulationSpace::World;
        ps->Play();
    }
    // Four trails behind objects going round in circles.
    std::vector<Transform*> circling;
    for (int i = 0; i < 4; ++i) {
        GameObject* go = scene.CreateObject("Trail");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->m_Time = 1;
        trail->m_WidthMultiplier = 0.3f;
        trail->m_StartColor = Color(0.4f, 0.9f, 1, 1);
        circling.push_back(&go->GetTransform());
    }
    // Runs inside each Frame call and holds references to the engine pointer and both lists, so
    // these must live until the last frame. Motion follows the frame count, not elapsed time, so a
    // slow machine draws the same poses: one degree of turn per frame.
    engine->AddHook(FramePhase::Tweens, [&] {
        float a = static_cast<float>(engine->GetTime().frameCount);
        for (Transform* t : turning)
            t->SetEulerAngles({0, a, 0});
        for (size_t i = 0; i < circling.size(); ++i) {
            // In radians: 0.05 a frame makes a lap about 126 frames, and 1.57 is a quarter turn,
            // which spaces the four objects evenly round the circle.
            float r = a * 0.05f + static_cast<float>(i) * 1.57f;
            circling[i]->SetPosition(
                {3 * std::cos(r), 1 + 0.3f * static_cast<float>(i), 3 * std::sin(r) - 4});
        }
    });

    // Warm: every buffer at its size, the particle systems full.
    for (int i = 0; i < 180; ++i)
        engine->Frame();
    size_t particles = 0;
    for (ParticleSystem* ps : scene.FindObjectsOfType<ParticleSystem>())
        particles += ps->ParticleCount();

    const int frames = 600;
    // The mean, the percentile and the allocations cover the whole run, while the draw calls and
    // uploads come from its last frame alone.
    struct Figures {
        double mean = 0, p99 = 0, allocationsPerFrame = 0;
        int drawCalls = 0, uploads = 0;
    };
    std::vector<double> ms;
    // Reserved outside the measured loop, and clear keeps the capacity, so storing the times adds
    // nothing to the allocation count.
    ms.reserve(frames);
    auto measure = [&] {
        ms.clear();
        uint64_t before = benchsupport::AllocationCount();
        for (int i = 0; i < frames; ++i) {
            auto t0 = std::chrono::steady_clock::now();
            engine->Frame();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
        Figures f;
        f.allocationsPerFrame =
            static_cast<double>(benchsupport::AllocationCount() - before) / frames;
        f.drawCalls = renderer->LastFrame().drawCalls;
        f.uploads = renderer->LastFrame().uploads;
        for (double v : ms)
            f.mean += v;
        f.mean /= frames;
        std::sort(ms.begin(), ms.end());
        // With 600 sorted times the index is 594, which leaves five slower frames above it.
        // Multiplying before dividing keeps the integer arithmetic exact.
        f.p99 = ms[frames * 99 / 100];
        return f;
    };
    // Has to run before the belts are added, since they join this same scene.
    const Figures plain = measure();

    // Belts along the sides of the level, scrolling their stripes.
    const int belts = 200;
    auto belt = MakeMaterial("lit", Color(0.95f, 0.75f, 0.15f));
    for (int i = 0; i < belts; ++i) {
        // Belts come in pairs facing each other across the level: i of 0 and 1 share z = -11.5,
        // and the last pair, 198 and 199, sits at 11.27. The integer division i / 2 makes the
        // pairing.
        Vector3 at((i % 2 ? -5.8f : 5.8f), 0.05f, -11.5f + 23.0f * static_cast<float>(i / 2) / 100);
        MeshRenderer* r = Place(scene, "box", belt, at, {0.3f, 0.1f, 0.2f});
        auto* panner = r->GetGameObject().AddComponent<QuillfenSDK::UVPanner>();
        panner->AnimationSpeed = 0.8f;
        panner->UVPanDirection = {1, 0};
        panner->UVScale = {4, 1};
    }
    // The new belts need warm-up frames of their own, or their first-time allocations would count
    // as steady cost.
    for (int i = 0; i < 60; ++i)
        engine->Frame();
    const Figures panning = measure();

    std::printf("size: %d x %d\nrenderer: %s\n", renderer->Width(), renderer->Height(),
                window->ContextDescription().c_str());
    // The mesh, dot and trail counts are written out here, so a change to the loops above must be
    // repeated in this text.
    std::printf("lit_meshes: 300\ndots: 40\nparticles: %zu\ntrails: 4\nframes: %d\n", particles,
                frames);
    std::printf("frame_ms_mean: %.3f\nframe_ms_p99: %.3f\n", plain.mean, plain.p99);
    std::printf("draw_calls: %d\nallocations_per_frame: %.2f\n", plain.drawCalls,
                plain.allocationsPerFrame);
    std::printf("panning_objects: %d\n", belts);
    std::printf("panning_frame_ms_mean: %.3f\npanning_frame_ms_p99: %.3f\n", panning.mean,
                panning.p99);
    std::printf("panning_draw_calls: %d\npanning_uploads_per_frame: %d\n", panning.drawCalls,
                panning.uploads);
    std::printf("panning_allocations_per_frame: %.2f\n", panning.allocationsPerFrame);

    // The renderer was built on a reference to the engine, so it goes first, while the engine and
    // the window's GL context still exist. The engine follows while the lists its hook refers to
    // are alive.
    engine->Shutdown();
    renderer.reset();
    engine.reset();
    return 0;
}
