#pragma once
// SdlHaptics: pulses as rumble on the game controllers SDL sees.
//
// Controllers are opened here (SDL's game-controller subsystem, which is
// reference-counted, so the window and input code may use it too) and the
// list is brought up to date before each pulse, so a controller plugged in
// or pulled out mid-game is picked up or dropped. SDL ends a rumble when its
// joysticks are next updated after the length ran out; while one runs, a
// FrameEnd hook updates them, so a pulse ends on time even without a
// window pumping events.

#include <cstdint>
#include <vector>

#include "platform/haptics/haptics.h"
#include "platform/loop/engine.h"

struct _SDL_GameController;

namespace engine {

class SdlHaptics : public Haptics {
  public:
    explicit SdlHaptics(Engine& engine);
    ~SdlHaptics() override;

    int ControllerCount() override;

  protected:
    int Rumble(const HapticPulse& pulse, int controller) override;

  private:
    void Refresh();

    Engine& m_Engine;
    Engine::HookId m_Hook = 0;
    bool m_Ready = false;
    std::vector<_SDL_GameController*> m_Controllers;  // connection order
    uint32_t m_RumbleUntil = 0;                       // SDL ticks; 0: none running
};

}  // namespace engine
