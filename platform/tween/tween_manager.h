#pragma once
// TweenManager: makes, pools and advances every tween of the game.
//
// One manager serves one Engine: made with the engine, it hooks itself into
// the frame (FixedTweens, Tweens and LateTweens phases) and reads the
// engine's clocks; manual-mode tweens advance only in ManualUpdate. Make the
// manager after the engine and let it go first.
//
// Time: each tween advances by the scaled frame (or fixed-step) duration, or
// by the real one when it ignores the time scale. New tweens take the
// manager's default for that (off at start); the camera rig turns it on for
// the rest of the run, so interface and camera motion stays in real time
// during slow motion.
//
// Targets: the transform shortcuts target their Transform (not its
// GameObject: kill them with KillTarget(transform)); kill-by-target
// and the liveness check use the target's generational id, so a tween whose
// target was destroyed is killed (no callback) instead of touching freed
// memory. A sequence counts as a tween of every target of its children.
//
// Update order: tweens advance in the order they were made; a tween made or
// killed from a callback takes effect from the next pass.
//
// Handles point into their manager: drop them before it goes.

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/engine_context.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_target_index.h"

namespace engine {

class Engine;
class Transform;

namespace tween_detail {
template <typename T>
struct Value;
template <>
struct Value<float> {
    static constexpr int kDims = 1;
    static void Store(float v, float* out) { out[0] = v; }
    static float Load(const float* in) { return in[0]; }
};
template <>
struct Value<Vector2> {
    static constexpr int kDims = 2;
    static void Store(const Vector2& v, float* out) { out[0] = v.x, out[1] = v.y; }
    static Vector2 Load(const float* in) { return {in[0], in[1]}; }
};
template <>
struct Value<Vector3> {
    static constexpr int kDims = 3;
    static void Store(const Vector3& v, float* out) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
    static Vector3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct Value<Vector4> {
    static constexpr int kDims = 4;
    static void Store(const Vector4& v, float* out) {
        out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
    }
    static Vector4 Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct Value<Color> {
    static constexpr int kDims = 4;
    static void Store(const Color& v, float* out) {
        out[0] = v.r, out[1] = v.g, out[2] = v.b, out[3] = v.a;
    }
    static Color Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
// Rotations are kept as (x, y, z, w).
template <>
struct Value<Quaternion> {
    static constexpr int kDims = 4;
    static void Store(const Quaternion& q, float* out) {
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
    }
    static Quaternion Load(const float* in) { return Quaternion(in[3], in[0], in[1], in[2]); }
};
}  // namespace tween_detail

class TweenManager {
  public:
    // With an engine: hooked into its frame. Without: every mode advances
    // only through Update/ManualUpdate (tools, tests of the maths).
    explicit TweenManager(Engine* engine = nullptr);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager made last and still alive.
    static TweenManager& Current();
    static TweenManager* CurrentOrNull() { return EngineContext::Current().tweens; }

    // Read when a tween is made: whether it ignores the time scale.
    void SetDefaultIgnoreTimeScale(bool ignore) { m_DefaultIgnoreTimeScale = ignore; }
    bool DefaultIgnoreTimeScale() const { return m_DefaultIgnoreTimeScale; }
    // The ease of tweens that set none (and of Ease::Unset).
    void SetDefaultEase(Ease ease);
    Ease DefaultEase() const { return m_DefaultEase; }

    // Any value through a getter and a setter: float, Vector2, Vector3,
    // Vector4, Color or Quaternion (shortest arc). The callables are kept
    // without allocating (see SmallFunction); with a target set, they are
    // only called while the target lives.
    template <typename T, typename Getter, typename Setter>
    Tween To(Getter getter, Setter setter, const T& end, float duration) {
        using V = tween_detail::Value<T>;
        uint32_t index =
            NewSlot(std::is_same_v<T, Quaternion> ? TweenKind::Rotation : TweenKind::Value,
                    TweenProperty::Custom, V::kDims, duration);
        TweenSlot& s = SlotAt(index);
        s.getter = [getter](float* out) mutable { V::Store(getter(), out); };
        s.setter = [setter](const float* in) mutable { setter(V::Load(in)); };
        V::Store(end, s.end);
        return Handle(index);
    }

    // Transform shortcuts (their target is the transform).
    Tween Move(Transform& t, const Vector3& end, float duration, bool snapping = false);
    Tween MoveLocal(Transform& t, const Vector3& end, float duration, bool snapping = false);
    // To Euler angles (degrees) the shortest way round.
    Tween Rotate(Transform& t, const Vector3& euler, float duration);
    Tween RotateLocal(Transform& t, const Vector3& euler, float duration);
    // Further by Euler angles about the object's own axes; 720 turns twice.
    Tween RotateBy(Transform& t, const Vector3& euler, float duration);
    Tween RotateByLocal(Transform& t, const Vector3& euler, float duration);
    Tween Scale(Transform& t, const Vector3& end, float duration);
    Tween Scale(Transform& t, float end, float duration) {
        return Scale(t, {end, end, end}, duration);
    }
    // Shakes the scale around where it stands by up to `strength`, with
    // `vibrations` swings that die down, and ends exactly where it started.
    // Elasticity (0..1): how far the swings go back past the start.
    Tween PunchScale(Transform& t, const Vector3& strength, float duration, int vibrations = 10,
                     float elasticity = 1.0f);
    // Along straight segments from the current local position through the
    // waypoints; speed-based tweens take their duration from the path length.
    Tween PathLocal(Transform& t, std::span<const Vector3> waypoints, float duration);
    Tween PathLocal(Transform& t, std::initializer_list<Vector3> waypoints, float duration) {
        return PathLocal(t, std::span<const Vector3>(waypoints.begin(), waypoints.size()),
                         duration);
    }

    Sequence NewSequence();
    // Calls `callback` after `seconds`; by default in real time, so slow
    // motion does not stretch it.
    template <typename F>
    Tween DelayedCall(float seconds, F&& callback, bool ignoreTimeScale = true) {
        uint32_t index = NewSlot(TweenKind::Callback, TweenProperty::Custom, 0, 0);
        TweenSlot& s = SlotAt(index);
        s.delay = SanitizeTime(seconds, "a delayed call's delay");
        s.ignoreTimeScale = ignoreTimeScale;
        s.onComplete = TweenCallback(std::forward<F>(callback));
        return Handle(index);
    }

    // Kills, returning how many tweens (top-level ones: a sequence counts once) ended.
    int KillTarget(const Object& target, bool complete = false) {
        return KillTarget(TweenKey::Of(target), complete);
    }
    int KillTarget(TweenKey target, bool complete = false);
    int KillId(TweenKey id, bool complete = false);
    int KillAll(bool complete = false);
    // Alive tweens (top-level) of a target or an id.
    int CountTarget(TweenKey target) const;
    int CountId(TweenKey id) const;

    // Advances the tweens of one mode. The engine's hooks call this for the
    // normal, late and fixed modes; call ManualUpdate for manual ones.
    void Update(UpdateMode mode, float deltaTime, float unscaledDeltaTime);
    void ManualUpdate(float deltaTime, float unscaledDeltaTime) {
        Update(UpdateMode::Manual, deltaTime, unscaledDeltaTime);
    }

    // Alive top-level tweens, and slots made so far (the pool never shrinks).
    size_t ActiveCount() const;
    size_t PoolSize() const { return m_SlotCount; }
    // Makes room for this many tweens up front.
    void Reserve(size_t tweens);

  private:
    friend class Tween;
    friend class Sequence;
    static constexpr uint32_t kChunkBits = 10;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr size_t kReservedChildren = 4;  // sequence children and path points per slot
    void AddChunk();

    TweenSlot& SlotAt(uint32_t index) const {
        return m_Chunks[index >> kChunkBits][index & (kChunkSize - 1)];
    }
    TweenSlot* Find(uint32_t index, uint32_t generation) const;
    Tween Handle(uint32_t index) const {
        return Tween(const_cast<TweenManager*>(this), index, SlotAt(index).generation);
    }
    uint32_t NewSlot(TweenKind kind, TweenProperty property, int dims, float duration);
    uint32_t NewTransformSlot(TweenKind kind, TweenProperty property, Transform& t, float duration);
    static float SanitizeTime(float seconds, const char* what);
    void SetMode(uint32_t index, UpdateMode mode);
    void Detach(uint32_t index);  // off its active list, into a sequence

    // Life of one slot.
    void Step(uint32_t index, float dt);
    bool SteadyStep(TweenSlot& s, float dt);
    void Settle(TweenSlot& s);  // whether the next frames may take SteadyStep
    bool Startup(uint32_t index);
    void Render(uint32_t index, float elapsed, bool forward);
    void RenderCycle(TweenSlot& s, int loop, float fraction);
    void RenderSequence(uint32_t index, int loop, float fraction, bool forward);
    bool RenderChild(uint32_t sequence, uint32_t sequenceGeneration, uint32_t child, float time,
                     bool forward);
    void Finish(uint32_t index);  // complete: end state, callback, kill
    void KillSlot(uint32_t index);
    void Goto(uint32_t index, float seconds, bool andPlay);
    uint32_t Root(uint32_t index) const;
    bool TargetAlive(const TweenSlot& s) const;
    // By id, by a walk over the update lists (null: every tween); targets
    // go through the target index instead.
    bool HoldsId(const TweenSlot& s, const TweenKey& id) const;
    int KillMatching(const TweenKey* id, bool complete);
    int CountMatching(const TweenKey& id) const;

    // The target index: every active slot with a target is on its key's list.
    void IndexTarget(uint32_t index);
    void UnindexTarget(uint32_t index);
    void SetTarget(uint32_t index, TweenKey target);
    // Appends to m_Roots, from `base` on, the top-level tweens holding a
    // tween of the target, once each, in the order the update lists run them.
    struct KillRoot {
        uint32_t index;
        uint32_t generation;
        UpdateMode mode;
        uint64_t order;
    };
    void CollectRoots(const TweenKey& target, size_t base) const;
    void JoinList(uint32_t index, UpdateMode mode);

    // Reading and writing the animated value.
    bool Read(TweenSlot& s, float* out);
    void Write(TweenSlot& s, const float* in);
    Transform* TargetTransform(const TweenSlot& s) const;

    void Sweep();
    // Held while slots may be running callbacks in place: recycling waits.
    struct Busy {
        explicit Busy(TweenManager& m) : manager(m) { ++manager.m_Updating; }
        ~Busy() { --manager.m_Updating; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        TweenManager& manager;
    };

    std::vector<std::unique_ptr<TweenSlot[]>> m_Chunks;
    uint32_t m_SlotCount = 0;
    std::vector<uint32_t> m_Free;
    std::vector<uint32_t> m_PendingFree;
    std::vector<uint32_t> m_Active[kUpdateModeCount];
    std::vector<uint32_t> m_Scratch;
    TweenTargetIndex m_Targets;
    // Kills may nest (a completion callback killing by target): each call
    // works on its own stretch at the end.
    mutable std::vector<KillRoot> m_Roots;
    uint64_t m_NextListOrder = 0;
    int m_Updating = 0;
    bool m_Dirty = false;

    bool m_DefaultIgnoreTimeScale = false;
    Ease m_DefaultEase = kDefaultEase;

    Engine* m_Engine = nullptr;
    unsigned m_Hooks[3] = {0, 0, 0};
    ContextSlot<&EngineContext::tweens> m_Context{this};
};

}  // namespace engine
