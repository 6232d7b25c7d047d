/*
 * Runs pooled tweens: each update pass walks the list of one update mode and moves its top-level
 * tweens on, by a short path for plain value tweens and by a full step for the rest. A full step
 * counts down the delay, captures the start value, turns elapsed time into a loop and a fraction,
 * and writes the eased value; a sequence instead renders its children along its own timeline.
 * Killing only marks a slot dead and raises its generation. Lists are cleaned and slots reused in
 * a later sweep, so callbacks may create or kill tweens while a walk is under way.
 */
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/time/time.h"

namespace engine {
namespace {

constexpr uint32_t kNone = TweenSlot::kNone;

// Slots keep quaternions as x, y, z, w, while the constructor takes w first, hence the shuffled
// indices.
Quaternion LoadQuat(const float* v) {
    return Quaternion(v[3], v[0], v[1], v[2]);
}
void StoreQuat(const Quaternion& q, float* v) {
    v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
}
Vector3 LoadVec3(const float* v) {
    return {v[0], v[1], v[2]};
}
void StoreVec3(const Vector3& p, float* v) {
    v[0] = p.x, v[1] = p.y, v[2] = p.z;
}

// The punch: swings around the start that die down linearly and end at it.
// Swings back past the start are scaled by the elasticity.
float PunchShape(float x, int vibrations, float elasticity) {
    // Both ends give exactly 0, so a punch leaves its target on the start value with no rounding
    // left over from the sine.
    if (x <= 0 || x >= 1) return 0;
    // Each vibration is one half wave, alternating in sign. With 2 vibrations and elasticity 0.5,
    // x = 0.25 gives 1 * 0.75 = 0.75, and x = 0.75 gives -1 * 0.25 * 0.5 = -0.125.
    const float swing = std::sin(math::kPi * float(std::max(1, vibrations)) * x);
    const float v = swing * (1 - x);
    return swing < 0 ? v * elasticity : v;
}

// Progress is measured by distance travelled, not by point count, so unevenly spaced points do not
// change the speed. With distances 0, 1, 4 and progress 0.5, d is 2: the search picks segment 2,
// and the result lies (2 - 1) / 3, a third of the way along it.
Vector3 PathPoint(const TweenSlot& s, float progress) {
    const auto& p = s.path;
    if (p.empty()) return {0, 0, 0};
    const float total = s.pathDistance.back();
    if (p.size() == 1 || total <= 0) return p.front();
    const float d = progress * total;
    // The segment holding d; progress outside [0, 1] (back and elastic eases)
    // runs on along the first or last segment.
    size_t seg = size_t(std::upper_bound(s.pathDistance.begin(), s.pathDistance.end(), d) -
                        s.pathDistance.begin());
    // At progress 1 the search runs off the end and below 0 it returns 0; the clamp turns these
    // into the last and the first segment, so seg - 1 is a valid index too.
    seg = std::clamp<size_t>(seg, 1, p.size() - 1);
    // Skip zero-length segments so the division below is safe.
    while (seg > 1 && s.pathDistance[seg] - s.pathDistance[seg - 1] <= 0 &&
           d <= s.pathDistance[seg])
        --seg;
    const float a = s.pathDistance[seg - 1];
    const float len = s.pathDistance[seg] - a;
    if (len <= 0) return p[seg];
    return math::LerpUnclamped(p[seg - 1], p[seg], (d - a) / len);
}

// Blanks the entry instead of erasing it, because a walk over the list may be under way and
// erasing would shift the entries it has yet to visit. Callers set m_Dirty so that Sweep removes
// the blank later. The search starts at the back, where the newest tweens are.
void Tombstone(std::vector<uint32_t>& list, uint32_t index) {
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] == index) {
            list[i] = kNone;
            return;
        }
}

}  // namespace

TweenManager::TweenManager(Engine* engine) : m_Engine(engine) {
    m_Roots.reserve(64);  // kills by target nest rarely and find few tweens
    // Without an engine no hook is added, and time moves on only when someone calls Update
    // directly.
    if (!engine) return;
    m_Hooks[0] = engine->AddHook(FramePhase::FixedTweens, [this] {
        Update(UpdateMode::Fixed, Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    m_Hooks[1] = engine->AddHook(FramePhase::Tweens, [this] {
        Update(UpdateMode::Normal, Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    m_Hooks[2] = engine->AddHook(FramePhase::LateTweens, [this] {
        Update(UpdateMode::Late, Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
}

// The hooks capture this, so they must be gone before the manager is.
TweenManager::~TweenManager() {
    if (m_Engine)
        for (unsigned id : m_Hooks)
            m_Engine->RemoveHook(id);
}

TweenManager& TweenManager::Current() {
    TweenManager* t = CurrentOrNull();
    assert(t && "No TweenManager: make one for the engine (engine::TweenManager tweens(&engine))");
    return *t;
}

// New slots copy the default when they are made, so a change here does not touch tweens that
// already exist. Unset is refused because it names no curve to fall back on.
void TweenManager::SetDefaultEase(Ease ease) {
    if (!IsValidEase(int(ease)) || ease == Ease::Unset) {
        Log::Error("Tweens: the default ease must be a curve (1..35), got {}; it stays {}",
                   int(ease), EaseName(m_DefaultEase));
        return;
    }
    m_DefaultEase = ease;
}

void TweenManager::AddChunk() {
    auto chunk = std::make_unique<TweenSlot[]>(kChunkSize);
    // Room for the usual sequence and path up front, so that making one on
    // any slot allocates nothing in steady play.
    for (uint32_t i = 0; i < kChunkSize; ++i) {
        chunk[i].children.reserve(kReservedChildren);
        chunk[i].path.reserve(kReservedChildren);
        chunk[i].pathDistance.reserve(kReservedChildren);
    }
    // Each chunk is its own array and only the pointers to them move when m_Chunks grows.
    // References to slots therefore stay valid when a callback creates tweens, which much of this
    // code relies on.
    m_Chunks.push_back(std::move(chunk));
    // The lists of slots grow with the pool, not later in the middle of play.
    const size_t slots = m_Chunks.size() * kChunkSize;
    m_Free.reserve(slots);
    m_PendingFree.reserve(slots);
    for (auto& list : m_Active)
        list.reserve(slots);
    m_Targets.Reserve(slots);
}

void TweenManager::Reserve(size_t tweens) {
    while (size_t(m_Chunks.size()) * kChunkSize < tweens)
        AddChunk();
    m_Free.reserve(tweens);
    m_Targets.Reserve(tweens);
    m_PendingFree.reserve(tweens);
    for (auto& list : m_Active)
        list.reserve(tweens);
}

// Negative, infinite and NaN times all become 0 with a logged error, so the arithmetic further on
// need not check for them again.
float TweenManager::SanitizeTime(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    Log::Error("Tweens: {} must be a finite number of seconds, 0 or more; got {}, using 0", what,
               seconds);
    return 0;
}

// KillSlot raises the generation, so an old handle fails this test even when its slot already runs
// another tween.
TweenSlot* TweenManager::Find(uint32_t index, uint32_t generation) const {
    if (index >= m_SlotCount) return nullptr;
    TweenSlot& s = SlotAt(index);
    return s.generation == generation && s.state == TweenSlot::State::Active ? &s : nullptr;
}

// Takes a freed slot first and grows the pool only when there is none. The new tween joins the
// Normal list at once; SetMode moves it if another mode is chosen. For a speed-based tween,
// duration holds the speed until Startup converts it.
uint32_t TweenManager::NewSlot(TweenKind kind, TweenProperty property, int dims, float duration) {
    uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        if (m_SlotCount == m_Chunks.size() * kChunkSize) AddChunk();
        index = m_SlotCount++;
    }
    TweenSlot& s = SlotAt(index);
    s.state = TweenSlot::State::Active;
    s.kind = kind;
    s.property = property;
    s.dims = uint8_t(dims);
    s.duration = std::isfinite(duration) && duration >= 0
                     ? duration
                     : SanitizeTime(duration, "a tween's duration (or speed)");
    s.SetEase(m_DefaultEase);
    s.ignoreTimeScale = m_DefaultIgnoreTimeScale;
    s.mode = UpdateMode::Normal;
    JoinList(index, UpdateMode::Normal);
    return index;
}

// listOrder rises with every join, so sorting by it gives the order of the entries in a list,
// which CollectRoots uses. A tween that joins a list during a walk lands past the count the walk
// took and waits for the next one.
void TweenManager::JoinList(uint32_t index, UpdateMode mode) {
    TweenSlot& s = SlotAt(index);
    s.listMode = mode;
    s.listOrder = m_NextListOrder++;
    m_Active[int(mode)].push_back(index);
}

uint32_t TweenManager::NewTransformSlot(TweenKind kind, TweenProperty property, Transform& t,
                                        float duration) {
    const int dims = (kind == TweenKind::Rotation || kind == TweenKind::RotateBy) ? 4 : 3;
    uint32_t index = NewSlot(kind, property, dims, duration);
    SetTarget(index, TweenKey::Of(t));
    return index;
}

void TweenManager::SetMode(uint32_t index, UpdateMode mode) {
    TweenSlot& s = SlotAt(index);
    s.mode = mode;
    // A child of a sequence sits in no update list, so for it only the mode is recorded.
    if (s.parent != kNone || s.listMode == mode) return;
    Tombstone(m_Active[int(s.listMode)], index);
    JoinList(index, mode);
    m_Dirty = true;
}

// Takes a tween off its update list while leaving it active, as is needed when a sequence is to
// drive it: left in the list, it would be stepped a second time on its own.
void TweenManager::Detach(uint32_t index) {
    Tombstone(m_Active[int(SlotAt(index).listMode)], index);
    m_Dirty = true;
}

// Sequences can nest, so this climbs until a slot has no parent; a top-level tween is its own
// root.
uint32_t TweenManager::Root(uint32_t index) const {
    while (SlotAt(index).parent != kNone)
        index = SlotAt(index).parent;
    return index;
}

// A key that is not an object has no lifetime to check, so such a tween counts as having a live
// target.
bool TweenManager::TargetAlive(const TweenSlot& s) const {
    return !s.objectTarget || ObjectRegistry::Resolve(s.target.AsObjectId()) != nullptr;
}

Transform* TweenManager::TargetTransform(const TweenSlot& s) const {
    // Transform shortcuts are the only tweens with a non-custom property,
    // and they always target their Transform.
    return static_cast<Transform*>(ObjectRegistry::Resolve(s.target.AsObjectId()));
}

// Returns false, with out untouched, when a custom tween has no getter or the Transform is gone.
// Startup then leaves its switch early and kills the slot in the check below it.
bool TweenManager::Read(TweenSlot& s, float* out) {
    if (s.property == TweenProperty::Custom) {
        if (!s.getter) return false;
        s.getter(out);
        return true;
    }
    Transform* t = TargetTransform(s);
    if (!t) return false;
    switch (s.property) {
        case TweenProperty::Position:
            StoreVec3(t->Position(), out);
            break;
        case TweenProperty::LocalPosition:
            StoreVec3(t->LocalPosition(), out);
            break;
        case TweenProperty::LocalScale:
            StoreVec3(t->LocalScale(), out);
            break;
        case TweenProperty::Rotation:
            StoreQuat(t->Rotation(), out);
            break;
        case TweenProperty::LocalRotation:
            StoreQuat(t->LocalRotation(), out);
            break;
        case TweenProperty::Custom:
            break;
    }
    return true;
}

void TweenManager::Write(TweenSlot& s, const float* in) {
    if (s.property == TweenProperty::Custom) {
        if (s.setter) s.setter(in);
        return;
    }
    Transform* t = TargetTransform(s);
    if (!t) return;
    switch (s.property) {
        case TweenProperty::Position:
            t->SetPosition(LoadVec3(in));
            break;
        case TweenProperty::LocalPosition:
            t->SetLocalPosition(LoadVec3(in));
            break;
        case TweenProperty::LocalScale:
            t->SetLocalScale(LoadVec3(in));
            break;
        case TweenProperty::Rotation:
            t->SetRotation(LoadQuat(in));
            break;
        case TweenProperty::LocalRotation:
            t->SetLocalRotation(LoadQuat(in));
            break;
        case TweenProperty::Custom:
            break;
    }
}

// Prepares a tween at the moment it first plays, so the start value is whatever earlier tweens
// have left behind. On false the slot has been killed and the caller must stop working with it.
bool TweenManager::Startup(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    s.started = true;
    float distance = 0;
    switch (s.kind) {
        case TweenKind::Value: {
            if (!Read(s, s.start)) break;
            for (int i = 0; i < s.dims; ++i) {
                // With start 2 and end 3, a relative tween gets end 5 and change 3, an absolute
                // one change 1. The distance is the straight-line length over all dims: changes of
                // 3 and 4 make 5.
                if (s.relative) s.end[i] += s.start[i];
                s.change[i] = s.end[i] - s.start[i];
                distance += s.change[i] * s.change[i];
            }
            distance = std::sqrt(distance);
            break;
        }
        case TweenKind::Rotation: {
            if (!Read(s, s.start)) break;
            Quaternion from = LoadQuat(s.start);
            Quaternion to = LoadQuat(s.end);
            if (s.relative) to = from * to;
            // q and -q are the same rotation, but interpolating between quaternions with a
            // negative dot product would take the long way round.
            if (glm::dot(from, to) < 0) to = -to;  // the shortest way round
            StoreQuat(to, s.end);
            distance = math::Angle(from, to);
            break;
        }
        // Here end holds Euler angles rather than a quaternion, which lets a turn go past a full
        // circle; the distance is the length of that angle vector.
        case TweenKind::RotateBy:
            if (!Read(s, s.start)) break;
            distance = glm::length(LoadVec3(s.end));
            break;
        case TweenKind::Path: {
            if (!Read(s, s.start)) break;
            const Vector3 from = LoadVec3(s.start);
            // The offset must be added before the start point is inserted, or the start would be
            // shifted by itself as well.
            if (s.relative)
                for (Vector3& p : s.path)
                    p += from;
            // From here on the path has at least one point, its front is the start value, and
            // pathDistance[i] is the length travelled up to point i.
            s.path.insert(s.path.begin(), from);
            s.pathDistance.resize(s.path.size());
            s.pathDistance[0] = 0;
            for (size_t i = 1; i < s.path.size(); ++i)
                s.pathDistance[i] =
                    s.pathDistance[i - 1] + math::Distance(s.path[i - 1], s.path[i]);
            distance = s.pathDistance.back();
            break;
        }
        case TweenKind::Punch:
            Read(s, s.start);
            break;
        // These have no value of their own, so they return before the getter check and the speed
        // conversion.
        case TweenKind::Sequence:
        case TweenKind::Callback:
            return true;
    }
    if (!TargetAlive(s) || (s.property == TweenProperty::Custom && !s.getter)) {
        KillSlot(index);
        return false;
    }
    // A distance of 10 at speed 4 gives 2.5 seconds, and a distance of 0 gives 0, which ends the
    // tween at once. A punch is left out because it measures no distance and would always come out
    // at 0.
    if (s.speedBased && s.kind != TweenKind::Punch) {
        const float speed = s.duration;
        if (speed > 0) {
            s.duration = distance / speed;
        } else {
            Log::Error("Tweens: a speed-based tween needs a speed above 0, got {}; it ends at once",
                       speed);
            s.duration = 0;
        }
    }
    return true;
}

// Writes the value at a fraction of one loop. It depends only on its arguments and what Startup
// stored, not on the previous frame, so jumping to a time needs no replay.
void TweenManager::RenderCycle(TweenSlot& s, int loop, float fraction) {
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1);
    const float t = backwards ? 1 - fraction : fraction;
    const float e = s.easeFn(t, s.easeParams);
    // With start 0, change 10 and a linear ease, loop 2 at fraction 0.25 has 2.25 steps and gives
    // 22.5 when incremental. A Yoyo tween in loop 1 at the same fraction uses t = 0.75 and gives
    // 7.5.
    const float steps = e + (s.loopType == LoopType::Incremental ? float(loop) : 0.0f);
    float v[4] = {0, 0, 0, 0};
    switch (s.kind) {
        case TweenKind::Value:
            for (int i = 0; i < s.dims; ++i)
                v[i] = s.start[i] + s.change[i] * steps;
            break;
        case TweenKind::Rotation:
            StoreQuat(math::SlerpUnclamped(LoadQuat(s.start), LoadQuat(s.end), e), v);
            break;
        case TweenKind::RotateBy:
            StoreQuat(LoadQuat(s.start) * math::Euler(LoadVec3(s.end) * steps), v);
            break;
        case TweenKind::Path: {
            Vector3 p = PathPoint(s, e);
            // Each incremental loop begins where the one before ended, so the whole path moves by
            // its end-to-end offset once per loop.
            if (s.loopType == LoopType::Incremental && !s.path.empty())
                p += (s.path.back() - s.path.front()) * float(loop);
            StoreVec3(p, v);
            break;
        }
        case TweenKind::Punch:
            for (int i = 0; i < 3; ++i)
                v[i] = s.start[i] + s.end[i] * PunchShape(e, s.vibrations, s.elasticity);
            break;
        case TweenKind::Sequence:
        case TweenKind::Callback:
            return;
    }
    // Rotations are excluded because v holds quaternion components there, and rounding those to
    // whole numbers would destroy the rotation.
    if (s.snapping && s.kind != TweenKind::Rotation && s.kind != TweenKind::RotateBy)
        for (float& x : v)
            x = std::round(x);
    Write(s, v);
}

// Splits elapsed time into a loop number and a fraction within it. The fraction starts at 1 so
// that a tween of zero duration shows its end state.
void TweenManager::Render(uint32_t index, float elapsed, bool forward) {
    TweenSlot& s = SlotAt(index);
    int loop = 0;
    float fraction = 1;
    if (s.duration > 0) {
        // Elapsed time is never negative, so truncation is the floor; the
        // cap keeps the loop count an int for a vanishing duration.
        const float q = std::min(elapsed / s.duration, 1e9f);
        loop = int(q);
        fraction = std::clamp(q - float(loop), 0.0f, 1.0f);
        // The end belongs to the last loop, not to the start of one more. With 3 loops of 2
        // seconds, 5 seconds is loop 2 at 0.5, while 6 seconds would be loop 3 at 0 and is turned
        // into loop 2 at 1.
        if (s.loops >= 0 && loop >= s.loops) {
            loop = s.loops - 1;
            fraction = 1;
        }
        if (loop < 0) loop = 0, fraction = 0;
    } else if (s.loops > 0) {
        // The last loop still matters without a duration: two Yoyo loops end on loop 1, which runs
        // backwards, and so on the start value.
        loop = s.loops - 1;
    }
    if (s.kind == TweenKind::Sequence)
        RenderSequence(index, loop, fraction, forward);
    else
        RenderCycle(s, loop, fraction);
}

void TweenManager::RenderSequence(uint32_t index, int loop, float fraction, bool forward) {
    TweenSlot& s = SlotAt(index);
    // A child's callback may kill this sequence. The generation taken here lets RenderChild notice
    // that, and a false result stops the rest of the rendering.
    const uint32_t generation = s.generation;
    // Renders every child at one timeline position, in list order going ahead and in reverse going
    // back, so that children sharing a target are undone in the opposite order.
    auto timeline = [&](float time, bool ahead) {
        const size_t n = s.children.size();
        for (size_t k = 0; k < n; ++k) {
            const SequenceChild c = s.children[ahead ? k : n - 1 - k];
            if (!RenderChild(index, generation, c.slot, time - c.start, ahead)) return false;
        }
        return true;
    };
    if (loop != s.lastLoop) {
        // Play the loop being left to its end first, so nothing is skipped
        // and its callbacks run; then the children start the new loop afresh.
        if (forward && loop > s.lastLoop) {
            const bool wasBack = s.loopType == LoopType::Yoyo && (s.lastLoop & 1);
            if (!timeline(wasBack ? 0 : s.duration, !wasBack)) return;
        }
        // Clearing childDone lets the children's completion callbacks run again in the new loop.
        // The generation test passes over children that died on their own, whose slots may by now
        // belong to other tweens.
        for (const SequenceChild& c : s.children)
            if (SlotAt(c.slot).generation == c.generation) SlotAt(c.slot).childDone = false;
        s.lastLoop = loop;
        // A loop that plays forward starts from the beginning: rewind every
        // child, latest first, so the earliest start values are what stays.
        const bool nowBack = s.loopType == LoopType::Yoyo && (loop & 1);
        if (!nowBack && !timeline(0, false)) return;
    }
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1);
    // Playing forward through a backward loop moves back along the timeline. In loop 1 of a
    // 2-second Yoyo sequence, fraction 0.25 is position 1.5, heading towards 0.
    timeline((backwards ? 1 - fraction : fraction) * s.duration, forward != backwards);
}

// The result says whether the sequence is still alive, not whether the child was drawn: a dead or
// unreached child returns true so that its siblings go on.
bool TweenManager::RenderChild(uint32_t sequence, uint32_t sequenceGeneration, uint32_t child,
                               float time, bool forward) {
    TweenSlot& c = SlotAt(child);
    if (c.state != TweenSlot::State::Active || c.parent != sequence) return true;
    if (!TargetAlive(c)) {
        KillSlot(child);  // only this child: the rest of the sequence plays on
        return true;
    }
    float t = time - c.delay;
    if (t < 0) {
        // Not reached yet: leave its target alone. Going forward, a child
        // that lies ahead must not write its start value over the ones
        // before it; going back, it returns to that start value.
        if (!c.reached || forward) return true;
        t = 0;
    }
    if (!c.reached) {
        c.reached = true;
        // The start value is taken on first contact, after earlier children have written theirs,
        // and is kept for later loops. A child that was started beforehand keeps what it has. If
        // Startup fails, only the child dies.
        if (!c.started && !Startup(child)) return Find(sequence, sequenceGeneration) != nullptr;
    }
    const float full = c.FullDuration();
    // A finished child is still rendered at its end on every later pass, so of two children on one
    // target the later in the list has the last word.
    if (t >= full) {
        c.elapsed = full;
        Render(child, full, forward);
        // The callback runs once per sequence loop and only when moving forward. It stays in the
        // slot, since the next loop needs it again; Finish, by contrast, moves a top-level tween's
        // callback out.
        if (forward && !c.childDone && c.state == TweenSlot::State::Active) {
            c.childDone = true;
            // The callback runs in place: slots never move and are recycled
            // only between update passes, so it may even kill the sequence.
            if (c.onComplete) c.onComplete();
        }
    } else {
        c.elapsed = t;
        Render(child, t, forward);
    }
    return Find(sequence, sequenceGeneration) != nullptr;
}

// The frame of a running value tween in the middle of a loop, from the
// slot's first two cache lines; false (nothing done) for everything else:
// starting, ending, pausing, snapping, other kinds and properties, targets
// to check, endless tweens due to drop loops. Which tweens qualify is worked
// out once, by the full step before (see Settle), not every frame.
bool TweenManager::SteadyStep(TweenSlot& s, float dt) {
    if (!s.steady || dt < 0) return false;
    const float elapsed = s.elapsed + dt;
    const float q = std::min(elapsed / s.duration, 1e9f);
    const int loop = int(q);
    // Both end tests are needed because the product and the quotient can round differently; if
    // either says the end is reached, the full step decides. The 128 durations match the 64 pairs
    // at which Step drops loops. Nothing is stored before this return, so Step can add dt itself.
    if (s.loops >= 0 ? (elapsed >= s.duration * float(s.loops) || loop >= s.loops)
                     : (s.loopType != LoopType::Incremental && elapsed >= 128 * s.duration))
        return false;
    s.elapsed = elapsed;
    const float fraction = std::clamp(q - float(loop), 0.0f, 1.0f);
    const bool backwards = s.loopType == LoopType::Yoyo && (loop & 1);
    const float e = s.easeFn(backwards ? 1 - fraction : fraction, s.easeParams);
    const float steps = e + (s.loopType == LoopType::Incremental ? float(loop) : 0.0f);
    // Past a value's own dims, start and change stay 0 (a recycled slot is
    // cleared and a value reads only its own), so all four lanes go at once.
    float v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = s.start[i] + s.change[i] * steps;
    s.setter(v);
    return true;
}

void TweenManager::Step(uint32_t index, float dt) {
    TweenSlot& s = SlotAt(index);
    if (s.paused) return;
    if (!TargetAlive(s)) {
        KillSlot(index);
        return;
    }
    if (!s.started) {
        // Time beyond the delay goes into the tween. With a delay of 0.1, 0.09 already waited and
        // dt = 0.02, the tween starts with 0.01 seconds played.
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        dt = s.delayElapsed - s.delay;
        s.delayElapsed = s.delay;
        if (!Startup(index)) return;
    }
    s.elapsed += dt;
    const float full = s.FullDuration();
    // A negative full duration means endless, so such a tween never finishes here.
    if (full >= 0 && s.elapsed >= full) {
        Finish(index);
        return;
    }
    if (full < 0 && s.loopType != LoopType::Incremental && s.duration > 0) {
        // An endless tween that runs for hours would lose float precision;
        // whole pairs of loops look the same, so drop them.
        const float pair = 2 * s.duration;
        if (s.elapsed >= 64 * pair) {
            // With duration 1 and elapsed 129.5, 63 pairs are dropped and 3.5 remains: loop 129
            // becomes loop 3, still odd, so Yoyo keeps its direction. lastLoop moves by the same
            // 126, or a sequence would take this for a change of loop. Incremental tweens are
            // excluded because their value depends on the true loop number.
            const float drop = std::floor(s.elapsed / pair) - 1;
            s.elapsed -= drop * pair;
            s.lastLoop -= 2 * int(drop);
        }
    }
    Render(index, s.elapsed, true);
    Settle(s);
}

// Each condition stands for a check SteadyStep leaves out: it divides by the duration, calls the
// setter without testing it, and neither looks at the target nor rounds. The state is included
// because the render just before may have run a setter that killed the tween.
void TweenManager::Settle(TweenSlot& s) {
    s.steady = s.state == TweenSlot::State::Active && s.kind == TweenKind::Value &&
               s.property == TweenProperty::Custom && s.started && !s.paused && !s.snapping &&
               !s.objectTarget && s.duration > 0 && s.parent == kNone && bool(s.setter);
}

// Jumps to the end state, kills the slot, then runs the completion callback. A tween still in its
// delay is started first, so its end is worked out from a real start value.
void TweenManager::Finish(uint32_t index) {
    Busy busy(*this);
    TweenSlot& s = SlotAt(index);
    if (s.state != TweenSlot::State::Active || s.completing) return;
    if (!TargetAlive(s)) {
        KillSlot(index);
        return;
    }
    // A setter or child callback run by the final render may ask to complete this tween again; the
    // flag makes that call return at once.
    s.completing = true;
    if (!s.started) {
        s.delayElapsed = s.delay;
        if (!Startup(index)) return;
    }
    if (s.loops < 0) {
        // Endless: the end of the loop it is in.
        const int loop =
            s.duration > 0 ? int(std::min(std::floor(double(s.elapsed) / s.duration), 1e9)) : 0;
        if (s.kind == TweenKind::Sequence)
            RenderSequence(index, loop, 1, true);
        else
            RenderCycle(s, loop, 1);
    } else {
        s.elapsed = s.FullDuration();
        Render(index, s.elapsed, true);
    }
    if (s.state != TweenSlot::State::Active) return;  // a child's callback killed it
    // The callback is moved out and the slot killed before it runs, so the tween's handle already
    // reads as dead inside the callback.
    TweenCallback callback = std::move(s.onComplete);
    KillSlot(index);
    if (callback) callback();
}

// Runs no completion callback. The slot goes to m_PendingFree rather than straight to m_Free, so
// code further up the call stack can still read its state.
void TweenManager::KillSlot(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.state != TweenSlot::State::Active) return;
    s.state = TweenSlot::State::Dead;
    // A default handle holds generation 0, so the counter skips 0 when it wraps and such a handle
    // matches no slot.
    if (++s.generation == 0) s.generation = 1;
    UnindexTarget(index);
    m_PendingFree.push_back(index);
    m_Dirty = true;
    // Children live and die with their sequence, nested ones through the recursion. Those that
    // ended earlier have a different generation and are passed over.
    if (s.kind == TweenKind::Sequence)
        for (const SequenceChild& c : s.children)
            if (SlotAt(c.slot).generation == c.generation) KillSlot(c.slot);
}

void TweenManager::Goto(uint32_t index, float seconds, bool andPlay) {
    Busy busy(*this);
    TweenSlot& s = SlotAt(index);
    if (!TargetAlive(s)) {
        KillSlot(index);
        return;
    }
    // Times are counted from the end of the delay, so any delay left is skipped and the start
    // value is taken now.
    if (!s.started) {
        s.delayElapsed = s.delay;
        if (!Startup(index)) return;
    }
    seconds = SanitizeTime(seconds, "the time to go to");
    s.paused = !andPlay;
    // The direction matters to sequences: going back runs no child callbacks and returns children
    // that are no longer reached to their start values.
    const bool forward = seconds >= s.elapsed;
    const float full = s.FullDuration();
    // A time at or past the end completes the tween, callback included.
    if (full >= 0 && seconds >= full) {
        Finish(index);
        return;
    }
    s.elapsed = seconds;
    Render(index, seconds, forward);
}

// A sequence also matches through a live tween anywhere inside it, because a child cannot be
// killed by itself: the whole sequence is what a kill by id ends.
bool TweenManager::HoldsId(const TweenSlot& s, const TweenKey& id) const {
    if (s.id == id) return true;
    if (s.kind == TweenKind::Sequence)
        for (const SequenceChild& c : s.children) {
            const TweenSlot& child = SlotAt(c.slot);
            if (child.generation == c.generation && child.state == TweenSlot::State::Active &&
                HoldsId(child, id))
                return true;
        }
    return false;
}

// A null id matches every top-level tween, while an empty key matches none. The count is of
// top-level tweens, so a sequence counts once however many children it ends.
int TweenManager::KillMatching(const TweenKey* id, bool complete) {
    Busy busy(*this);
    if (id && id->IsNone()) return 0;
    int count = 0;
    for (auto& list : m_Active) {
        // Tweens made by completion callbacks land past n and are left alone.
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            const uint32_t index = list[i];
            if (index == kNone) continue;
            TweenSlot& s = SlotAt(index);
            if (s.state != TweenSlot::State::Active || s.parent != kNone) continue;
            if (id && !HoldsId(s, *id)) continue;
            ++count;
            if (complete)
                Finish(index);
            else
                KillSlot(index);
        }
    }
    return count;
}

// Tweens with the same target form a doubly linked chain through their slots, newest first, with
// m_Targets holding the head. Finding them needs no walk over the update lists, and removing one
// takes constant time.
void TweenManager::IndexTarget(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (s.targetIndexed || s.target.IsNone()) return;
    const uint32_t head = m_Targets.Head(s.target);
    s.targetPrev = kNone;
    s.targetNext = head;
    if (head != kNone) SlotAt(head).targetPrev = index;
    m_Targets.SetHead(s.target, index);
    s.targetIndexed = true;
}

void TweenManager::UnindexTarget(uint32_t index) {
    TweenSlot& s = SlotAt(index);
    if (!s.targetIndexed) return;
    // No previous slot means this one is the head, so the next becomes the head, or kNone when the
    // chain is empty.
    if (s.targetPrev != kNone)
        SlotAt(s.targetPrev).targetNext = s.targetNext;
    else
        m_Targets.SetHead(s.target, s.targetNext);
    if (s.targetNext != kNone) SlotAt(s.targetNext).targetPrev = s.targetPrev;
    s.targetPrev = s.targetNext = kNone;
    s.targetIndexed = false;
}

void TweenManager::SetTarget(uint32_t index, TweenKey target) {
    // Must come before the key changes, because unlinking the head looks up its chain by the old
    // target.
    UnindexTarget(index);
    SlotAt(index).target = target;
    SlotAt(index).objectTarget = target.IsObject();
    IndexTarget(index);
}

// m_Roots is shared scratch space used like a stack: each caller notes its size as base, works on
// what is added above it, and cuts it back afterwards. That lets a kill made from a callback nest
// inside another.
void TweenManager::CollectRoots(const TweenKey& target, size_t base) const {
    for (uint32_t i = m_Targets.Head(target); i != kNone; i = SlotAt(i).targetNext) {
        // Only active slots are indexed, and an active child's sequences are
        // active too: the top one is what a kill ends.
        const uint32_t root = Root(i);
        const TweenSlot& r = SlotAt(root);
        m_Roots.push_back({root, r.generation, r.listMode, r.listOrder});
    }
    // Taken only after the loop, since push_back may reallocate and leave an earlier iterator
    // dangling. Sorting also puts repeats of the same root side by side, which unique needs.
    const auto first = m_Roots.begin() + std::ptrdiff_t(base);
    // The order a walk over the update lists would meet them in; a sequence
    // holding several tweens of the target counts once.
    std::sort(first, m_Roots.end(), [](const KillRoot& a, const KillRoot& b) {
        return a.mode != b.mode ? int(a.mode) < int(b.mode) : a.order < b.order;
    });
    m_Roots.erase(
        std::unique(first, m_Roots.end(),
                    [](const KillRoot& a, const KillRoot& b) { return a.index == b.index; }),
        m_Roots.end());
}

int TweenManager::KillTarget(TweenKey target, bool complete) {
    Busy busy(*this);
    if (target.IsNone()) return 0;
    const size_t base = m_Roots.size();
    CollectRoots(target, base);
    // The roots are fixed before the first kill, so a tween that a completion callback makes for
    // the same target is left running.
    const size_t end = m_Roots.size();
    int count = 0;
    for (size_t i = base; i < end; ++i) {
        // By value: a callback may kill by target too and use the room past `end`.
        const KillRoot r = m_Roots[i];
        const TweenSlot& s = SlotAt(r.index);
        // An earlier tween's callback may have ended this one already.
        if (s.generation != r.generation || s.state != TweenSlot::State::Active) continue;
        ++count;
        if (complete)
            Finish(r.index);
        else
            KillSlot(r.index);
    }
    m_Roots.resize(base);
    return count;
}
int TweenManager::KillId(TweenKey id, bool complete) {
    return KillMatching(&id, complete);
}
int TweenManager::KillAll(bool complete) {
    return KillMatching(nullptr, complete);
}

int TweenManager::CountMatching(const TweenKey& id) const {
    int count = 0;
    for (const auto& list : m_Active)
        for (uint32_t index : list)
            if (index != kNone) {
                const TweenSlot& s = SlotAt(index);
                if (s.state == TweenSlot::State::Active && s.parent == kNone && TargetAlive(s) &&
                    HoldsId(s, id))
                    ++count;
            }
    return count;
}

int TweenManager::CountTarget(TweenKey target) const {
    if (target.IsNone()) return 0;
    const size_t base = m_Roots.size();
    CollectRoots(target, base);
    int count = 0;
    // Collected roots are active, but the target of one may be destroyed and the tween not yet
    // killed; such a tween is not counted.
    for (size_t i = base; i < m_Roots.size(); ++i)
        if (TargetAlive(SlotAt(m_Roots[i].index))) ++count;
    m_Roots.resize(base);
    return count;
}
int TweenManager::CountId(TweenKey id) const {
    return CountMatching(id);
}

// Paused and delayed tweens are included, and a sequence counts as one.
size_t TweenManager::ActiveCount() const {
    size_t count = 0;
    for (const auto& list : m_Active)
        for (uint32_t index : list)
            if (index != kNone) {
                const TweenSlot& s = SlotAt(index);
                if (s.state == TweenSlot::State::Active && s.parent == kNone && TargetAlive(s))
                    ++count;
            }
    return count;
}

void TweenManager::Update(UpdateMode mode, float deltaTime, float unscaledDeltaTime) {
    // Clears what was killed since the last pass. An Update called from inside a callback skips
    // both sweeps, because removing entries would shift the list the outer walk is indexing.
    if (m_Updating == 0) Sweep();
    ++m_Updating;
    auto& list = m_Active[int(mode)];
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const uint32_t index = list[i];
        if (index == kNone) continue;
        TweenSlot& s = SlotAt(index);
        // Tweens joining a sequence leave their list, so every one here is
        // top-level; only its first cache line is read before the step.
        assert(s.state != TweenSlot::State::Active || s.parent == kNone);
        if (s.state != TweenSlot::State::Active) continue;
        const float dt = s.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
        if (!SteadyStep(s, dt)) Step(index, dt);
    }
    --m_Updating;
    if (m_Updating == 0) Sweep();
}

void TweenManager::Sweep() {
    if (!m_Dirty) return;
    // The lists are cleaned before the slots are recycled, since the dead state is what marks an
    // entry for removal. An entry left behind would step the slot's next tween a second time.
    for (auto& list : m_Active)
        std::erase_if(list, [this](uint32_t index) {
            return index == kNone || SlotAt(index).state != TweenSlot::State::Active;
        });
    for (uint32_t index : m_PendingFree) {
        SlotAt(index).Recycle();
        m_Free.push_back(index);
    }
    m_PendingFree.clear();
    m_Dirty = false;
}

}  // namespace engine
