#pragma once
// The executable's `--autoplay` flags and what they set up: the scripted
// finger the bot plays with, then the bot in place of the frame loop.
//
//   --autoplay               the search bot plays
//   --autoplay random        a seeded finger mashing the screen (soak test)
//   --autoplay-levels N      levels to finish before stopping
//   --autoplay-budget C[,L]  candidates per decision, launches per level
//   --autoplay-workers N     simulations at once

#include <CLI/CLI.hpp>

#include <string>

#include <optional>

#include "app/autoplay/autoplay.h"
#include "app/autoplay/window_play.h"
#include "app/game_session.h"

namespace arcblade::autoplay {

class Flags {
  public:
    void Add(CLI::App& app);
    bool Enabled() const { return m_Given; }
    bool Random() const { return m_Mode == "random"; }
    // After parsing: false with the message (exit status 2).
    bool Check(bool replaying, std::string& error);
    // Gives the session the bot's finger (before a recorder wraps the
    // input). In the window (a session with a renderer) the bot plays in a
    // headless shadow process started here, and the window shows its play
    // (window_play.h); it needs the level and frames the run was given.
    // False with the message.
    bool Configure(GameSessionOptions& session, double frameSeconds, std::optional<int> level,
                   long long frames, std::string& error);
    // Plays instead of Engine::Run; the exit status the bot asks for.
    int Run(GameSession& game, long long frames, long long seed);

  private:
    CLI::Option* m_Option = nullptr;
    bool m_Given = false;
    std::string m_Mode;
    std::string m_Budget;
    int m_Levels = 0;
    AutoplayOptions m_Options;
    engine::ScriptedInput* m_Finger = nullptr;  // owned by the session's input system
    std::unique_ptr<WindowPlay> m_Window;
};

}  // namespace arcblade::autoplay
