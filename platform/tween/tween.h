#pragma once
// Tween: a handle to a running tween, sequence or delayed call.
//
// Handles are small values, safe to keep and copy. Once the tween has ended
// (completed or killed) its handle reads as dead: IsActive() is false and
// every setter does nothing, even if the pooled slot now runs another tween.
// A tween whose target object was destroyed is killed without completing
// and reads as dead at once.
//
// Settings are chained right after creation and take effect when the tween
// starts (after its delay):
//
//   tweens.MoveLocal(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.1f)
//       .OnComplete([this] { Land(); });

#include <cstdint>
#include <utility>

#include "platform/tween/ease.h"
#include "platform/tween/tween_slot.h"
#include "platform/tween/tween_types.h"

namespace engine {

class TweenManager;

class Tween {
  public:
    Tween() = default;

    // Alive: neither completed nor killed (paused tweens are alive).
    bool IsActive() const;
    bool IsPlaying() const;  // alive, not paused, past its delay
    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const {
        return m_Manager == other.m_Manager && m_Index == other.m_Index &&
               m_Generation == other.m_Generation;
    }

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrFlashes, float period = 0.0f);
    // An authored selector (0..35); anything else logs an error and keeps the default.
    Tween& SetEase(int selector);
    Tween& SetEaseParams(const EaseParams& params);
    Tween& SetDelay(float seconds);
    // loops: how often to play; -1 (any negative) endless, 0 counts as 1.
    // Incremental loops of a rotation to a target play as restarts; a
    // rotate-by turns on by the same angles each loop.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // An authored loop type (0..2); anything else logs an error and restarts.
    Tween& SetLoops(int loops, int loopTypeSelector);
    // The end value is added to the start value (rotations: applied after it).
    Tween& SetRelative(bool relative = true);
    // The duration given was a speed (units, or degrees, per second); the
    // real duration follows from the distance when the tween starts.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUpdate(UpdateMode mode, bool ignoreTimeScale);
    Tween& SetUpdate(UpdateMode mode);  // keeps the time-scale choice
    Tween& SetUpdate(bool ignoreTimeScale);
    // An authored update mode (0..3); anything else logs an error and keeps the current one.
    Tween& SetUpdate(int modeSelector, bool ignoreTimeScale);
    Tween& SetId(TweenKey id);
    Tween& SetTarget(TweenKey target);
    // Values are rounded to whole units.
    Tween& SetSnapping(bool snapping);

    template <typename F>
    Tween& OnComplete(F&& callback) {
        if (TweenSlot* s = Slot()) s->onComplete = TweenCallback(std::forward<F>(callback));
        return *this;
    }

    // Ends the tween. Completing first jumps to the end state (for an
    // endless tween: the end of the loop it is in) and runs the completion
    // callback; otherwise the value stays where it stands and no callback
    // runs. A tween inside a sequence is part of it: this kills the sequence.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    // Jumps to `seconds` after the delay (loops included) and plays on, or
    // stays paused there.
    void Goto(float seconds, bool andPlay = true);
    void Pause();
    void Play();

    // Seconds per loop (known for speed-based tweens once started), and
    // seconds played since the delay ended; 0 for a dead handle.
    float Duration() const;
    float Elapsed() const;
    int Loops() const;
    TweenManager* Manager() const { return m_Manager; }

  protected:
    friend class TweenManager;
    friend class Sequence;
    Tween(TweenManager* manager, uint32_t index, uint32_t generation)
        : m_Manager(manager), m_Index(index), m_Generation(generation) {}
    TweenSlot* Slot() const;

    TweenManager* m_Manager = nullptr;
    uint32_t m_Index = 0;
    uint32_t m_Generation = 0;
};

// A sequence: tweens placed on one timeline, played, looped and killed
// together. A tween added to a sequence is no longer updated on its own; its
// delay shifts it within the sequence, its own update mode is ignored, and
// its settings must be made before it is added. Each child takes its start
// value when the timeline first reaches it, except speed-based children,
// which take it when added (their length places what follows). Endless
// tweens play one loop inside a sequence. The sequence's own ease is not
// used, and its incremental loops play as restarts.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // At the end of the sequence so far.
    Sequence& Append(Tween tween);
    // At the same time as the tween added last (at 0 when none was).
    Sequence& Join(Tween tween);
    Sequence& Insert(float seconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    template <typename F>
    Sequence& AppendCallback(F&& callback) {
        return InsertCallbackAt(-1.0f, TweenCallback(std::forward<F>(callback)));
    }
    template <typename F>
    Sequence& InsertCallback(float seconds, F&& callback) {
        return InsertCallbackAt(seconds < 0 ? 0 : seconds,
                                TweenCallback(std::forward<F>(callback)));
    }

  private:
    friend class TweenManager;
    Sequence(TweenManager* manager, uint32_t index, uint32_t generation)
        : Tween(manager, index, generation) {}
    Sequence& InsertCallbackAt(float seconds, TweenCallback callback);
};

}  // namespace engine
