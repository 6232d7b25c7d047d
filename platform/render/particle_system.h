#pragma once
// ParticleSystem: sparks, puffs and debris, simulated in flat arrays inside
// the component (a particle is not a scene object) and drawn as camera-facing
// quads in one transparent batch.
//
// A system plays for `m_Duration` seconds (again and again when looping),
// emitting `m_RateOverTime` particles per second plus its bursts. Each
// particle starts on the emitter's shape with a speed, a size, a lifetime
// (each a constant or a random range) and the start colour, then falls with
// `m_GravityModifier` times standard gravity (9.81 down), and is drawn with
// its size times `m_SizeOverLifetime` and the start colour times
// `m_ColorOverLifetime`, both read at age / lifetime (0..1).
//
// Space: Local particles live in the emitter's space and follow it as it
// moves; World particles stay where they were emitted (those emitted during
// a frame in which the emitter moved are spread along its path).
//
// Shapes (emitter's space; the emitter looks along +Z):
//   Sphere  from inside a ball of `m_ShapeRadius`, flying outwards
//   Cone    from a disc of `m_ShapeRadius` across Z, flying forward within
//           `m_ShapeAngle` degrees of +Z (further out on the disc, further out)
//   Point   from the centre, flying along +Z
//
// Life: Play() starts emission from the start of the duration (nothing when
// already playing); Stop() ends emission and lets live particles finish;
// Clear() removes the live particles. A non-looping system stops emitting at
// the end of its duration and stops playing when its last particle dies. With
// `m_PlayOnAwake` the system plays each time it is enabled; disabling it
// stops it and removes its particles (a pooled effect starts afresh).
//
// Time: the game's frame time (slow motion slows it), or real time with
// `m_UseUnscaledTime`. Random numbers come from the engine's Random.

#include <vector>

#include "platform/anim/animation_curve.h"
#include "platform/assets/asset_ref.h"
#include "platform/render/draw_list.h"
#include "platform/render/frame_drawer.h"
#include "platform/render/particle_values.h"
#include "platform/render/sprite.h"

namespace engine {

enum class ParticleShape : int32_t { Sphere = 0, Cone = 1, Point = 2 };
enum class SimulationSpace : int32_t { Local = 0, World = 1 };

class ParticleSystem : public FrameDrawer {
  public:
    // More than this many live particles in one system is an authoring slip.
    static constexpr int kMaxParticlesLimit = 100000;
    static constexpr float kStandardGravity = 9.81f;

    // Designer-set fields.
    float m_Duration = 5;
    bool m_Looping = true;
    bool m_PlayOnAwake = true;
    FloatRange m_StartLifetime{5};
    FloatRange m_StartSpeed{5};
    FloatRange m_StartSize{1};
    Color m_StartColor{1, 1, 1, 1};
    Gradient m_ColorOverLifetime;       // no keys: white
    AnimationCurve m_SizeOverLifetime;  // no keys: 1
    float m_GravityModifier = 0;
    SimulationSpace m_SimulationSpace = SimulationSpace::Local;
    bool m_UseUnscaledTime = false;
    int m_MaxParticles = 1000;
    float m_RateOverTime = 10;
    std::vector<ParticleBurst> m_Bursts;
    ParticleShape m_Shape = ParticleShape::Cone;
    float m_ShapeRadius = 1;
    float m_ShapeAngle = 25;
    AssetRef<Sprite> m_Texture;  // none: a soft round dot
    BlendMode m_Blend = BlendMode::Alpha;

    ParticleSystem() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    ParticleSystem(const ParticleSystem&) = delete;

    void Play();
    void Stop();
    void Clear();
    // Emits `count` particles now (within the maximum), playing or not.
    void Emit(int count);
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Emitting; }
    // Playing, or with particles still alive.
    bool IsAlive() const { return m_Playing || !m_Particles.empty(); }
    size_t ParticleCount() const { return m_Particles.size(); }
    // Seconds into the current cycle.
    float SystemTime() const { return m_Time; }

    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age;
        float lifetime;
        float size;
    };
    const std::vector<Particle>& Particles() const { return m_Particles; }
    // Where a particle is in the world now.
    Vector3 WorldPosition(const Particle& p) const;

    // Advances the system by `dt` seconds (what each frame does with the
    // frame's time; tests call it directly).
    void Simulate(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void DrawFrame() override;

  private:
    void CheckSettings();
    void Reserve();
    // Emits over [from, to) of the cycle ([from, to] with `closedEnd`, for the
    // last cycle of a system that does not loop). The frame ends `ageAfter`
    // seconds after `to`, so a particle due at t starts to - t + ageAfter old.
    void EmitBetween(float from, float to, float ageAfter, bool closedEnd);
    // One particle on the shape, `age` seconds old (moved on by that much).
    void Spawn(float age);
    void Draw();

    std::vector<Particle> m_Particles;
    float m_Time = 0;
    float m_RateCarry = 0;  // fraction of a particle owed by the rate
    bool m_Playing = false;
    bool m_Emitting = false;
    // Where the emitter was when the last frame ended, and how long this
    // frame is: world particles emitted part-way through a frame start
    // part-way along the emitter's path, so a fast emitter leaves a stream,
    // not a clump per frame.
    Vector3 m_LastEmitterPosition{0, 0, 0};
    bool m_HasLastPosition = false;
    float m_FrameDt = 0;
};

}  // namespace engine
