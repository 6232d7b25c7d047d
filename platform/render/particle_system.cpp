/*
 * Runs a particle effect frame by frame: Simulate ages and moves the live particles, then walks
 * the emission clock through the frame, and Draw turns the survivors into quads. EmitBetween works
 * out when particles fall due and hands Spawn their age at the frame's end, so the result is
 * spread over time rather than bunched at frame boundaries. m_Playing outlasts m_Emitting in a
 * system that does not loop, until its last particle dies.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/render/fx_geometry.h"
#include "platform/render/renderer.h"

namespace engine {

namespace {

constexpr float kMinDuration = 0.05f;
constexpr int kMaxBurstCycles = 10000;
// At most this many cycles are caught up in one frame (a long frame with a
// tiny duration would otherwise spin).
constexpr int kMaxCyclesPerFrame = 1000;

Color Tint(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A direction picked evenly over the sphere.
Vector3 RandomDirection() {
    // Equal slices of height on a sphere have equal area, so an even z and an even angle give an
    // even spread. The max below guards the root against rounding just under zero.
    float z = Random::Range(-1.0f, 1.0f);
    float a = Random::Range(0.0f, 2 * math::kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace

void ParticleSystem::OnEnable() {
    FrameDrawer::OnEnable();
    // Needed even when the system does not play on awake, since Emit works without Play.
    CheckSettings();
    Reserve();
    if (m_PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    FrameDrawer::OnDisable();
    m_Playing = false;
    m_Emitting = false;
    m_Particles.clear();
    m_HasLastPosition = false;
}

void ParticleSystem::CheckSettings() {
    const std::string& who = Name();
    auto fix = [&who](const char* field, auto& value, auto lo, auto hi) {
        using V = std::remove_reference_t<decltype(value)>;
        // A value in range passes silently; others are logged and replaced in the field itself, so
        // a shapeAngle of 120 becomes 90.
        if (value >= static_cast<V>(lo) && value <= static_cast<V>(hi)) return;
        V fixed = std::clamp(value, static_cast<V>(lo), static_cast<V>(hi));
        Log::Error("ParticleSystem on '{}': {} {} is out of range ({} to {}); using {}", who, field,
                   value, lo, hi, fixed);
        value = fixed;
    };
    constexpr float kHuge = 1e6f;
    fix("maxParticles", m_MaxParticles, 0, kMaxParticlesLimit);
    // With a duration of zero a looping cycle would use up no time, and Simulate would spin to its
    // cycle cap.
    fix("duration", m_Duration, kMinDuration, kHuge);
    fix("rateOverTime", m_RateOverTime, 0.0f, kHuge);
    fix("startLifetime min", m_StartLifetime.min, 0.0f, kHuge);
    fix("startLifetime max", m_StartLifetime.max, 0.0f, kHuge);
    fix("startSize min", m_StartSize.min, 0.0f, kHuge);
    fix("startSize max", m_StartSize.max, 0.0f, kHuge);
    fix("shapeRadius", m_ShapeRadius, 0.0f, kHuge);
    fix("shapeAngle", m_ShapeAngle, 0.0f, 90.0f);
    for (ParticleBurst& b : m_Bursts) {
        fix("burst count", b.count, 0, kMaxParticlesLimit);
        fix("burst cycles", b.cycles, 1, kMaxBurstCycles);
        fix("burst interval", b.interval, 0.0f, kHuge);
    }
    // Gradient::Evaluate relies on keys in time order.
    m_ColorOverLifetime.SortKeys();
    CheckEnumField("ParticleSystem", who, "shape", m_Shape, ParticleShape::Point,
                   ParticleShape::Cone);
    CheckEnumField("ParticleSystem", who, "simulationSpace", m_SimulationSpace,
                   SimulationSpace::World, SimulationSpace::Local);
    CheckEnumField("ParticleSystem", who, "blend", m_Blend, BlendMode::Additive, BlendMode::Alpha);
}

void ParticleSystem::Reserve() {
    if (m_MaxParticles > 0 && m_Particles.capacity() < size_t(m_MaxParticles))
        m_Particles.reserve(size_t(std::min(m_MaxParticles, kMaxParticlesLimit)));
}

void ParticleSystem::Play() {
    // Still true while the last particles of a finished system die out, so Play does nothing then.
    // After Stop it restarts at once and keeps the particles still alive.
    if (m_Playing) return;
    CheckSettings();
    Reserve();
    m_Playing = true;
    m_Emitting = true;
    m_Time = 0;
    m_RateCarry = 0;
    m_HasLastPosition = false;
}

void ParticleSystem::Stop() {
    m_Playing = false;
    m_Emitting = false;
}

void ParticleSystem::Clear() {
    m_Particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Bounds the loop for huge counts; a negative count emits nothing.
    count = std::min(count, m_MaxParticles);
    for (int i = 0; i < count; ++i)
        Spawn(0);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (m_SimulationSpace == SimulationSpace::World) return p.position;
    return GetTransform().TransformPoint(p.position);
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) dt = 0;  // negative or NaN: time stands still

    Vector3 gravity{0, -kStandardGravity * m_GravityModifier, 0};
    // Turned into the emitter's space so that particles still fall down in the world when the
    // emitter is tilted.
    if (m_SimulationSpace == SimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    const Vector3 dv = gravity * dt;

    // Age and move the live ones, keeping their order (emission order is
    // draw order, so survivors must not jump in front of each other).
    size_t kept = 0;
    // Runs before emission because Spawn moves new particles by their own age, and they must not
    // be moved twice. Survivors are packed in place: kept is at most i, so no unread particle is
    // overwritten.
    for (size_t i = 0; i < m_Particles.size(); ++i) {
        Particle p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += dv;
        p.position += p.velocity * dt;
        m_Particles[kept++] = p;
    }
    m_Particles.resize(kept);

    const Vector3 here = GetTransform().Position();
    // Without a previous position the emitter counts as having stood still, which avoids a streak
    // from wherever it was before.
    if (!m_HasLastPosition) m_LastEmitterPosition = here;
    m_FrameDt = dt;

    float remaining = dt;
    for (int cycle = 0; m_Emitting && cycle < kMaxCyclesPerFrame; ++cycle) {
        // Splits the frame at cycle ends. With duration 5, m_Time 4.9 and dt 0.3, the first pass
        // covers 4.9 to 5 and leaves 0.2; a looping system then covers 0 to 0.2 of the next cycle.
        float end = std::min(m_Time + remaining, m_Duration);
        remaining -= end - m_Time;
        bool cycleDone = end >= m_Duration;
        EmitBetween(m_Time, end, remaining, cycleDone && !m_Looping);
        m_Time = end;
        if (!cycleDone) break;
        if (!m_Looping) {
            m_Emitting = false;
            break;
        }
        m_Time = 0;
        if (remaining <= 0) break;
    }

    if (m_Playing && !m_Emitting && m_Particles.empty()) m_Playing = false;
    m_LastEmitterPosition = here;
    m_HasLastPosition = true;
    // Zero outside Simulate, so particles from a direct Emit are not shifted along the path.
    m_FrameDt = 0;
}

void ParticleSystem::EmitBetween(float from, float to, float ageAfter, bool closedEnd) {
    if (m_RateOverTime > 0 && to > from) {
        // With carry 0.5, rate 10 and a window of 0.2 s, 2.5 are owed: two spawn, at 0.05 and 0.15
        // s into the window, and 0.5 is carried on.
        float owed = m_RateCarry + m_RateOverTime * (to - from);
        // The cap keeps the cast within int and the loop bounded. Surplus whole particles are
        // dropped, as only the fraction is carried.
        int whole = static_cast<int>(std::min(owed, float(m_MaxParticles) + 1));
        // The k-th particle was due when the owed count reached k.
        for (int k = 1; k <= whole; ++k) {
            float at = from + (float(k) - m_RateCarry) / m_RateOverTime;
            Spawn(to - at + ageAfter);
        }
        m_RateCarry = owed - std::floor(owed);
    }
    for (const ParticleBurst& b : m_Bursts) {
        for (int c = 0; c < b.cycles; ++c) {
            float at = b.time + float(c) * b.interval;
            if (at < from) continue;
            // Repeats come in time order, so the rest are later still. One falling exactly on to
            // is left for the window that starts there, so it is not emitted twice.
            if (at > to || (at == to && !closedEnd)) break;
            for (int i = 0; i < b.count; ++i)
                Spawn(to - at + ageAfter);
        }
    }
}

void ParticleSystem::Spawn(float age) {
    // When full, the new particle is dropped and the live ones stay. The max keeps a negative
    // limit from turning into a huge size_t.
    if (m_Particles.size() >= size_t(std::max(m_MaxParticles, 0))) return;

    Vector3 position{0, 0, 0};
    Vector3 direction{0, 0, 1};
    switch (m_Shape) {
        case ParticleShape::Sphere:
            direction = RandomDirection();
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // pick of 0.5 lands at about 0.79 of the radius.
            position = direction * (m_ShapeRadius * std::cbrt(Random::Value()));
            break;
        case ParticleShape::Cone: {
            float a = Random::Range(0.0f, 2 * math::kPi);
            float out = std::sqrt(Random::Value());  // even over the disc
            // Tilt follows the distance from the centre: a pick of 0.25 gives out 0.5, so half the
            // radius and, with m_ShapeAngle 25, 12.5 degrees.
            float tilt = out * m_ShapeAngle * math::kDeg2Rad;
            position = Vector3{std::cos(a), std::sin(a), 0} * (out * m_ShapeRadius);
            direction = {std::sin(tilt) * std::cos(a), std::sin(tilt) * std::sin(a),
                         std::cos(tilt)};
            break;
        }
        case ParticleShape::Point:
        default:
            break;
    }

    Particle p;
    p.lifetime = m_StartLifetime.Pick();
    p.velocity = direction * m_StartSpeed.Pick();
    p.size = m_StartSize.Pick();
    p.position = position;
    if (age >= p.lifetime) return;  // came and went within the frame

    if (m_SimulationSpace == SimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(p.position);
        p.velocity = t.TransformDirection(p.velocity);
        if (m_FrameDt > 0 && age > 0) {
            // Emitted `age` before the frame's end, when the emitter was
            // that far back along its path.
            Vector3 here = t.Position();
            // In a 0.1 s frame where the emitter moved 4 units, a particle 0.025 s old starts 1
            // unit behind it. The clamp keeps the start no further back than the last frame's
            // position.
            p.position += (m_LastEmitterPosition - here) * math::Clamp01(age / m_FrameDt);
        }
    }
    // Emitted part-way through the frame: catch up with the rest of it.
    Vector3 gravity{0, -kStandardGravity * m_GravityModifier, 0};
    if (m_SimulationSpace == SimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    p.age = age > 0 ? age : 0;
    // Uses the starting velocity, so it must come before gravity is added to it below.
    p.position += p.velocity * p.age + gravity * (0.5f * p.age * p.age);
    p.velocity += gravity * p.age;
    m_Particles.push_back(p);
}

void ParticleSystem::DrawFrame() {
    Simulate(FrameDelta(m_UseUnscaledTime));
    Draw();
}

void ParticleSystem::Draw() {
    Renderer* renderer = ViewingRenderer();
    // Simulate has already run, so the effect goes on in time even with no renderer to view it.
    if (!renderer || m_Particles.empty()) return;
    const FrameView& view = renderer->View();

    const FxTexture texture = ResolveFxTexture(*renderer, m_Texture, true);
    const Vector3 right = view.rotation * math::kRight;
    const Vector3 up = view.rotation * math::kUp;
    const bool local = m_SimulationSpace == SimulationSpace::Local;
    const Matrix4 toWorld = local ? GetTransform().LocalToWorldMatrix() : Matrix4(1.0f);
    const bool sized = m_SizeOverLifetime.Length() > 0;

    DrawList& list = renderer->Draws();
    // The whole system is sorted at its emitter's depth; within it, particles keep emission order.
    list.Begin(WorldTransparentKey(texture, m_Blend), ViewDepth(view, GetTransform().Position()));
    for (const Particle& p : m_Particles) {
        Vector3 c = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
        float life = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        // Half the edge length: size 2 with a curve value of 0.5 gives 0.5, a quad one unit wide.
        float half = p.size * (sized ? m_SizeOverLifetime.Evaluate(life) : 1.0f) * 0.5f;
        uint32_t color = PackColor(Tint(m_StartColor, m_ColorOverLifetime.Evaluate(life)));
        Vector3 r = right * half, u = up * half;
        list.Quad(c - r - u, c + r - u, c + r + u, c - r + u, texture.uv0, texture.uv1, color);
    }
}

}  // namespace engine
