#pragma once
// Haptics: the tactile facility. It joins the engine context open when it is
// made; game code reaches it through Haptics::Current().
//
// It plays named kinds of pulse. Each kind has a strength for the two
// rumble motors of a game controller (low: the heavy slow motor, high: the
// light fast one, 0..1) and a length, chosen so the kinds feel apart: taps
// for selection and the impacts, longer buzzes for success, warning and
// failure. `None` plays nothing.
//
// Backends: haptics/sdl rumbles the connected game controllers; the base
// class alone (NullHaptics) is the headless and controller-less case. Every
// pulse played is reported to the HapticCaptures alive (tests); a pulse that
// reaches no device is a debug line in the log.

#include <string_view>
#include <vector>

#include "platform/core/engine_context.h"

namespace engine {

enum class HapticKind : int {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9
};
inline constexpr int kHapticKindCount = 10;

std::string_view ToString(HapticKind kind);

struct HapticPulse {
    HapticKind kind = HapticKind::None;
    float lowFrequency = 0;   // 0..1
    float highFrequency = 0;  // 0..1
    float seconds = 0;
    int controllers = 0;  // how many controllers rumbled
};

struct HapticOptions {
    // Phones without fine haptics may buzz plainly instead; nothing on a desktop.
    bool fallbackToVibrate = false;
    bool rumbleControllers = true;
    // Which controller: -1 every connected one, else its index in connection order.
    int controller = -1;
};

class Haptics {
  public:
    Haptics();
    virtual ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    static Haptics* Current() { return EngineContext::Current().haptics; }

    // The pulse a kind stands for (controllers 0). A value outside the
    // kinds is None.
    static HapticPulse PulseOf(HapticKind kind);

    void Play(HapticKind kind, const HapticOptions& options = {});
    virtual int ControllerCount() { return 0; }

  protected:
    // Rumbles the chosen controllers; returns how many rumbled.
    virtual int Rumble(const HapticPulse& pulse, int controller) { return 0; }

  private:
    ContextSlot<&EngineContext::haptics> m_Context{this};
};

// The headless facility: pulses are reported and logged, nothing moves.
class NullHaptics : public Haptics {};

// Records every pulse played while it lives.
class HapticCapture {
  public:
    HapticCapture();
    ~HapticCapture();
    HapticCapture(const HapticCapture&) = delete;
    HapticCapture& operator=(const HapticCapture&) = delete;
    const std::vector<HapticPulse>& Pulses() const { return m_Pulses; }
    void Clear() { m_Pulses.clear(); }

  private:
    friend class Haptics;
    std::vector<HapticPulse> m_Pulses;
};

}  // namespace engine
