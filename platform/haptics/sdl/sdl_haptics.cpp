/*
 * Keeps a list of open SDL controllers and sends each pulse to one or all of them. Both the count
 * and the rumble call refresh the list first, so they work on the controllers attached at that
 * moment. A rumble also stores its end time, which the frame hook uses to decide whether joysticks
 * still need updating. If the subsystem fails to start, the list stays empty and pulses reach
 * nothing.
 */
#include "platform/haptics/sdl/sdl_haptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/haptics/device_haptics.h"
#include "platform/log/log.h"

namespace engine {

SdlHaptics::SdlHaptics(Engine& engine) : m_Engine(engine) {
    m_Ready = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!m_Ready) {
        Log::Warning("Haptics: game controllers are unavailable ({}); pulses rumble nothing",
                     SDL_GetError());
        return;
    }
    Refresh();
    // The hook captures this, so the destructor must remove it. Frames without a running rumble
    // return at once.
    m_Hook = m_Engine.AddHook(FramePhase::FrameEnd, [this] {
        if (m_RumbleUntil == 0) return;
        SDL_JoystickUpdate();
        if (SDL_TICKS_PASSED(SDL_GetTicks(), m_RumbleUntil)) m_RumbleUntil = 0;
    });
}

SdlHaptics::~SdlHaptics() {
    // After a failed start there is no hook to remove and no subsystem reference to give back.
    if (!m_Ready) return;
    m_Engine.RemoveHook(m_Hook);
    for (SDL_GameController* c : m_Controllers) {
        SDL_GameControllerRumble(c, 0, 0, 0);
        SDL_GameControllerClose(c);
    }
    m_Controllers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlHaptics::Refresh() {
    if (!m_Ready) return;
    SDL_JoystickUpdate();  // picks up devices plugged in or pulled out
    // The predicate closes a detached controller as it reports it, so the handle is released
    // before its pointer leaves the list.
    auto gone = [](SDL_GameController* c) {
        if (SDL_GameControllerGetAttached(c)) return false;
        SDL_GameControllerClose(c);
        return true;
    };
    m_Controllers.erase(std::remove_if(m_Controllers.begin(), m_Controllers.end(), gone),
                        m_Controllers.end());
    for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Device indices shift as devices come and go, so an already open controller is recognised
        // by its instance id instead.
        SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        bool open = std::any_of(m_Controllers.begin(), m_Controllers.end(), [id](auto* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
        });
        if (open) continue;
        if (SDL_GameController* c = SDL_GameControllerOpen(i)) {
            m_Controllers.push_back(c);
            Log::Debug("Haptics: game controller '{}' connected", SDL_GameControllerName(c));
        }
    }
}

int SdlHaptics::ControllerCount() {
    Refresh();
    return int(m_Controllers.size());
}

int SdlHaptics::Rumble(const HapticPulse& pulse, int controller) {
    Refresh();
    if (m_Controllers.empty()) return 0;
    // Maps 0..1 to SDL's 16-bit range, dropping the fraction: 0.5 gives 32767.
    auto strength = [](float v) { return Uint16(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    Uint32 ms = Uint32(pulse.seconds * 1000 + 0.5f);
    int rumbled = 0;
    for (size_t i = 0; i < m_Controllers.size(); ++i) {
        // The index counts within the refreshed list: when the first controller is pulled out, the
        // former index 1 becomes 0.
        if (controller >= 0 && size_t(controller) != i) continue;
        if (SDL_GameControllerRumble(m_Controllers[i], strength(pulse.lowFrequency),
                                     strength(pulse.highFrequency), ms) == 0)
            ++rumbled;
    }
    // At least 1, because a tick sum that wraps round to exactly 0 would read as no rumble
    // running.
    if (rumbled > 0) m_RumbleUntil = std::max<uint32_t>(SDL_GetTicks() + ms, 1);
    return rumbled;
}

}  // namespace engine

namespace engine {

std::unique_ptr<Haptics> OpenDeviceHaptics(Engine& engine) {
    return std::make_unique<SdlHaptics>(engine);
}

}  // namespace engine
