/*
 * Implements the handles through which tweens and sequences are set up and controlled. A handle
 * keeps a manager pointer, an index and a generation; each call looks the slot up again through
 * Slot, then edits it or passes the index on to the manager. When no slot is found, setters change
 * nothing and still return the handle, so chained calls need no checks. Sequence methods build a
 * timeline by linking child slots to a parent slot and extending its duration, while pausing,
 * playing and killing act on the root slot.
 */
#include "platform/tween/tween.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace engine {

// Even plain queries such as Duration come through here and so clear steady, which costs the tween
// its shortcut until the next full step.
TweenSlot* Tween::Slot() const {
    TweenSlot* s = m_Manager ? m_Manager->Find(m_Index, m_Generation) : nullptr;
    // Whatever the handle does next may change what the plain frame relies
    // on; the next full step settles the tween again.
    if (s) s->steady = false;
    return s;
}

bool Tween::IsActive() const {
    TweenSlot* s = Slot();
    return s && m_Manager->TargetAlive(*s);
}

// Reads the flags from the root slot, the one Pause and Play write, so a tween inside a sequence
// reports the sequence's state.
bool Tween::IsPlaying() const {
    if (!IsActive()) return false;
    const TweenSlot& root = m_Manager->SlotAt(m_Manager->Root(m_Index));
    return !root.paused && root.started;
}

// Unset quietly takes the manager's default ease, while a selector outside the list is logged
// first and then takes the same default.
Tween& Tween::SetEase(Ease ease) {
    if (TweenSlot* s = Slot()) {
        if (ease == Ease::Unset) {
            s->SetEase(m_Manager->DefaultEase());
        } else if (!IsValidEase(int(ease))) {
            Log::Error("Tweens: ease selector {} is not one of 0..35; the default ease is used",
                       int(ease));
            s->SetEase(m_Manager->DefaultEase());
        } else {
            s->SetEase(ease);
        }
    }
    return *this;
}

// Only overshoot and period are replaced; an amplitude set earlier stays. For flash curves the
// second argument is the number of flashes.
Tween& Tween::SetEase(Ease ease, float overshootOrFlashes, float period) {
    SetEase(ease);
    if (TweenSlot* s = Slot()) {
        s->easeParams.overshoot = overshootOrFlashes;
        s->easeParams.period = period;
    }
    return *this;
}

// Ease has a fixed underlying type, so an out-of-range selector survives the cast and is reported
// by the overload it calls.
Tween& Tween::SetEase(int selector) {
    return SetEase(static_cast<Ease>(selector));
}

Tween& Tween::SetEaseParams(const EaseParams& params) {
    if (TweenSlot* s = Slot()) s->easeParams = params;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenSlot* s = Slot()) s->delay = TweenManager::SanitizeTime(seconds, "a tween's delay");
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenSlot* s = Slot()) {
        // Negative counts are stored as -1, which means endless, and 0 becomes a single run.
        s->loops = loops < 0 ? -1 : std::max(1, loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, int loopTypeSelector) {
    if (loopTypeSelector < 0 || loopTypeSelector >= kLoopTypeCount) {
        Log::Error(
            "Tweens: loop type {} is not one of 0 (restart), 1 (yoyo), 2 (incremental); "
            "the loops restart",
            loopTypeSelector);
        // Replaced before the cast below, so the slot never receives a loop type outside the enum.
        loopTypeSelector = 0;
    }
    return SetLoops(loops, static_cast<LoopType>(loopTypeSelector));
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenSlot* s = Slot()) s->relative = relative;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (TweenSlot* s = Slot()) s->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode, bool ignoreTimeScale) {
    if (TweenSlot* s = Slot()) {
        m_Manager->SetMode(m_Index, mode);
        s->ignoreTimeScale = ignoreTimeScale;
    }
    return *this;
}

Tween& Tween::SetUpdate(UpdateMode mode) {
    if (Slot()) m_Manager->SetMode(m_Index, mode);
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (TweenSlot* s = Slot()) s->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetUpdate(int modeSelector, bool ignoreTimeScale) {
    if (modeSelector < 0 || modeSelector >= kUpdateModeCount) {
        Log::Error(
            "Tweens: update mode {} is not one of 0 (every frame), 1 (after the frame), "
            "2 (every physics step), 3 (manual); it stays every frame",
            modeSelector);
        // Falls back to mode 0, but ignoreTimeScale is still applied as given.
        modeSelector = 0;
    }
    return SetUpdate(static_cast<UpdateMode>(modeSelector), ignoreTimeScale);
}

Tween& Tween::SetId(TweenKey id) {
    if (TweenSlot* s = Slot()) s->id = id;
    return *this;
}

Tween& Tween::SetTarget(TweenKey target) {
    // Transform shortcuts read their transform through the target, so it stays theirs.
    if (TweenSlot* s = Slot())
        if (s->property == TweenProperty::Custom) m_Manager->SetTarget(m_Index, target);
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (TweenSlot* s = Slot()) s->snapping = snapping;
    return *this;
}

// Works on the root, so killing one child of a sequence ends the whole sequence. With complete
// set, the root goes through Finish instead of KillSlot.
void Tween::Kill(bool complete) {
    if (!Slot()) return;
    const uint32_t root = m_Manager->Root(m_Index);
    if (complete)
        m_Manager->Finish(root);
    else
        m_Manager->KillSlot(root);
}

void Tween::Goto(float seconds, bool andPlay) {
    TweenSlot* s = Slot();
    if (!s) return;
    if (s->parent != TweenSlot::kNone) {
        Log::Error(
            "Tweens: Goto on a tween inside a sequence; go to a time of the sequence instead");
        return;
    }
    m_Manager->Goto(m_Index, seconds, andPlay);
}

void Tween::Pause() {
    if (Slot()) m_Manager->SlotAt(m_Manager->Root(m_Index)).paused = true;
}

void Tween::Play() {
    if (Slot()) m_Manager->SlotAt(m_Manager->Root(m_Index)).paused = false;
}

float Tween::Duration() const {
    TweenSlot* s = Slot();
    return s ? s->duration : 0.0f;
}

// Gives 0 for a handle without a slot as well as for a tween that has not advanced; IsActive tells
// them apart.
float Tween::Elapsed() const {
    TweenSlot* s = Slot();
    return s ? s->elapsed : 0.0f;
}

int Tween::Loops() const {
    TweenSlot* s = Slot();
    return s ? s->loops : 0;
}

// Sequences.

Sequence TweenManager::NewSequence() {
    uint32_t index = NewSlot(TweenKind::Sequence, TweenProperty::Custom, 0, 0);
    SlotAt(index).SetEase(Ease::Linear);  // the timeline runs evenly; children ease themselves
    return Sequence(this, index, SlotAt(index).generation);
}

// Starts the tween at the current end: after a first tween of 1 s, an appended one of 2 s starts
// at 1 and makes the sequence 3 s long, given no delays or extra loops.
Sequence& Sequence::Append(Tween tween) {
    if (TweenSlot* s = Slot()) return Insert(s->duration, tween);
    return *this;
}

// Starts the tween together with the one inserted last, even if an interval was appended since,
// because AppendInterval leaves seqLastStart alone.
Sequence& Sequence::Join(Tween tween) {
    if (TweenSlot* s = Slot()) return Insert(s->seqLastStart, tween);
    return *this;
}

// Checks come before changes: a rejected tween keeps its settings and stays outside the sequence.
// The tween must belong to the same manager, since children are stored by slot index.
Sequence& Sequence::Insert(float seconds, Tween tween) {
    TweenSlot* s = Slot();
    if (!s) return *this;
    TweenSlot* c = tween.Slot();
    if (!c || tween.m_Manager != m_Manager) {
        Log::Error(
            "Tweens: a tween added to a sequence has already ended (or belongs to another "
            "manager); make it right before adding it");
        return *this;
    }
    if (c == s || c->parent != TweenSlot::kNone || c->elapsed > 0 || c->delayElapsed > 0) {
        Log::Error("Tweens: a tween added to a sequence must be new and in no other sequence");
        return *this;
    }
    // Walks from this sequence up through its parents. If A holds B, inserting A into B meets A on
    // the way up and is refused; otherwise the parent links would form a ring and walks like this
    // one would never end.
    for (uint32_t up = m_Index; up != TweenSlot::kNone; up = m_Manager->SlotAt(up).parent)
        if (up == tween.m_Index) {
            Log::Error("Tweens: a sequence cannot be added inside itself");
            return *this;
        }
    seconds = TweenManager::SanitizeTime(seconds, "a sequence insertion time");
    m_Manager->Detach(tween.m_Index);
    c->parent = m_Index;
    if (c->loops < 0) c->loops = 1;  // an endless child would never let the sequence end
    // A speed-based child's length must be known now to place what follows,
    // so it takes its start values from where its target stands now.
    if (c->speedBased && !c->started && !m_Manager->Startup(tween.m_Index)) return *this;
    s->children.push_back({tween.m_Index, c->generation, seconds});
    s->seqLastStart = seconds;
    // The maximum keeps an insertion in the middle from shortening the timeline. With a duration
    // of 3, a child at 1 with delay 0.5 and length 1 ends at 2.5 and changes nothing; placed at
    // 2.5 it ends at 4.
    s->duration = std::max(s->duration, seconds + c->delay + c->FullDuration());
    return *this;
}

// Adds no child, only length, so the gap shows when a later Append starts at the new end.
Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenSlot* s = Slot()) s->duration += TweenManager::SanitizeTime(seconds, "an interval");
    return *this;
}

// A negative time means the current end of the sequence. The callback travels as the onComplete of
// a slot of its own, which is then inserted like any other child.
Sequence& Sequence::InsertCallbackAt(float seconds, TweenCallback callback) {
    TweenSlot* s = Slot();
    if (!s) return *this;
    const float at = seconds < 0 ? s->duration : seconds;
    uint32_t index = m_Manager->NewSlot(TweenKind::Callback, TweenProperty::Custom, 0, 0);
    m_Manager->SlotAt(index).onComplete = std::move(callback);
    const float lastStart = s->seqLastStart;
    Insert(at, m_Manager->Handle(index));
    s->seqLastStart = lastStart;  // Join keeps joining the last tween, not the callback
    return *this;
}

}  // namespace engine
