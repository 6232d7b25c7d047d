#pragma once
// `--autoplay` in the window: the bot plays headless in a shadow process
// made before the window's session, and the window shows the same play as
// it happens, at the game's own pace.
//
// The shadow is forked before the visible session exists and never touches
// the window, GL or sound: it builds a headless session of its own (null
// renderer, null sound, a fixed frame time, settings copied into memory)
// and runs the bot there, search and all. Every frame its finger makes goes
// down a pipe; the window's session reads one per frame in place of the
// mouse, with the same fixed frame time, paced to the wall clock. Same
// data, same seed, same frames: the window plays what the shadow played.
// When the shadow is done the pipe closes and the window's run ends.
//
// POSIX only.

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>

#include "app/autoplay/autoplay.h"
#include "app/game_session.h"
#include "platform/input/input_frame.h"
#include "platform/time/clock.h"

namespace arcblade::autoplay {

// What the shadow needs to play the same game as the window.
struct ShadowStart {
    double frameSeconds = 1.0 / 60.0;
    std::optional<int> level;  // --level
    AutoplayOptions options;
};

class WindowPlay {
  public:
    // Starts the shadow and gives the window's session the stream of its
    // frames and the paced clock in place of the window's own (kept alive
    // here, as the window holds on to it). False with the reason.
    bool Start(GameSessionOptions& session, const ShadowStart& start, std::string& error);
    // After the window's run: the shadow's exit status (stopped if the
    // window was closed first).
    int Finish();

  private:
    pid_t m_Shadow = -1;
    std::function<bool()> m_Ended;  // the shadow's stream has ended
    std::unique_ptr<engine::Clock> m_SetAside;
};

// Every frame lasts exactly `frameSeconds`, and begins no earlier than
// that after the one before it on the wall clock.
class PacedClock final : public engine::Clock {
  public:
    explicit PacedClock(double frameSeconds) : m_Frame(frameSeconds) {}
    double BeginFrame(int targetFrameRate) override;

  private:
    double m_Frame;
    double m_Next = -1;
};

}  // namespace arcblade::autoplay
