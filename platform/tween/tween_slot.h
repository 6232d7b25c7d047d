#pragma once
// TweenSlot: one pooled tween, sequence or delayed call. Internal to the
// tween system; game code holds Tween handles, which find their slot by index
// and check its generation, so a handle to a finished tween reads as dead
// even after the slot is reused.
//
// Slots live in fixed-size chunks that never move, so a callback running
// from a slot may create tweens without pulling the ground from under
// itself. Killed slots are recycled only when no update pass is running,
// and keep their vectors' storage, so steady play allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/small_function.h"
#include "platform/tween/tween_types.h"

namespace engine {

enum class TweenKind : uint8_t {
    Value,     // 1 to 4 floats, interpolated linearly
    Rotation,  // a rotation, interpolated along the shortest arc
    RotateBy,  // a rotation turned further by Euler angles (may pass 360 degrees)
    Path,      // a position along straight segments through waypoints
    Punch,     // a value shaken around where it started, ending there
    Sequence,  // children placed on a timeline
    Callback,  // nothing but the completion callback (delayed calls, intervals)
};

// Where a tween reads and writes its value.
enum class TweenProperty : uint8_t {
    Custom,  // the getter and setter
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LocalScale,
};

// Completion callbacks: room for a few captured values, a pointer and a
// std::function (coin flights pass their caller's callback on).
using TweenCallback = SmallFunction<void(), 64>;

struct SequenceChild {
    uint32_t slot;
    uint32_t generation;  // the child's, so a recycled slot is never mistaken for it
    float start;          // seconds into the sequence
};

// Laid out for the update: the first cache line holds everything a running
// value tween reads and writes in a frame (its clock, the resolved ease, its
// flags, start and change), the second its setter; the rest is read when a
// tween starts, ends, loops back or is looked up.
struct alignas(64) TweenSlot {
    static constexpr uint32_t kNone = 0xffffffffu;
    enum class State : uint8_t { Free, Active, Dead };

    // --- hot: one update ---
    float elapsed = 0;   // after the delay, over all loops
    float duration = 0;  // per loop; a speed when speed-based, until started
    EaseFunction easeFn = ResolveEase(kDefaultEase);
    int32_t loops = 1;  // -1: endless
    State state = State::Free;
    TweenKind kind = TweenKind::Value;
    TweenProperty property = TweenProperty::Custom;
    uint8_t dims = 1;
    LoopType loopType = LoopType::Restart;
    bool started : 1 = false;
    bool paused : 1 = false;
    bool ignoreTimeScale : 1 = false;
    bool snapping : 1 = false;
    bool objectTarget : 1 = false;  // the target is an engine object: checked alive
    // Settled into the plain frame (see TweenManager::SteadyStep): set by a
    // full step, cleared whenever a handle reaches the slot.
    bool steady : 1 = false;
    float start[4] = {0, 0, 0, 0};
    float change[4] = {0, 0, 0, 0};
    SmallFunction<void(const float*)> setter;

    // --- cold ---
    uint32_t generation = 1;
    UpdateMode mode = UpdateMode::Normal;
    UpdateMode listMode = UpdateMode::Normal;  // the active list holding this slot
    Ease ease = kDefaultEase;
    EaseParams easeParams;
    bool relative = false;
    bool speedBased = false;
    bool completing = false;
    bool childDone = false;   // as a sequence child: completed in this loop
    bool reached = false;     // as a sequence child: the timeline has reached it
    uint32_t parent = kNone;  // the sequence holding this slot
    int32_t vibrations = 10;
    float elasticity = 1;
    float delay = 0;
    float delayElapsed = 0;
    int32_t lastLoop = 0;
    float seqLastStart = 0;  // as a sequence: where the tween added last starts
    TweenKey target;
    TweenKey id;
    // The other tweens on the same target (the manager's target index holds
    // the first); kNone at the ends and while not indexed.
    uint32_t targetPrev = kNone;
    uint32_t targetNext = kNone;
    bool targetIndexed = false;
    // When the slot joined its active list: kills by target go through the
    // index but keep the update order of the lists.
    uint64_t listOrder = 0;
    float end[4] = {0, 0, 0, 0};
    std::vector<Vector3> path;        // waypoints; from the start position once started
    std::vector<float> pathDistance;  // distance along the path to each point
    std::vector<SequenceChild> children;
    SmallFunction<void(float*)> getter;
    TweenCallback onComplete;

    void SetEase(Ease e) {
        ease = e;
        easeFn = ResolveEase(e);
    }

    float FullDuration() const { return loops < 0 ? -1.0f : duration * float(loops); }

    // Back to a fresh tween, keeping the generation and the vectors' storage.
    void Recycle() {
        const uint32_t g = generation;
        std::vector<Vector3> p = std::move(path);
        std::vector<float> d = std::move(pathDistance);
        std::vector<SequenceChild> c = std::move(children);
        getter.Reset();
        setter.Reset();
        onComplete.Reset();
        // Member-wise reset; the callables are already empty and move over.
        TweenSlot fresh;
        kind = fresh.kind;
        property = fresh.property;
        dims = fresh.dims;
        mode = listMode = UpdateMode::Normal;
        loopType = fresh.loopType;
        SetEase(fresh.ease);
        easeParams = fresh.easeParams;
        ignoreTimeScale = snapping = started = paused = objectTarget = steady = false;
        relative = speedBased = completing = childDone = reached = false;
        parent = kNone;
        loops = 1;
        vibrations = 10;
        elasticity = 1;
        duration = delay = delayElapsed = elapsed = 0;
        lastLoop = 0;
        seqLastStart = 0;
        target = id = TweenKey{};
        targetPrev = targetNext = kNone;
        targetIndexed = false;
        listOrder = 0;
        for (int i = 0; i < 4; ++i)
            start[i] = end[i] = change[i] = 0;
        p.clear();
        d.clear();
        c.clear();
        path = std::move(p);
        pathDistance = std::move(d);
        children = std::move(c);
        generation = g;
        state = State::Free;
    }
};

}  // namespace engine
