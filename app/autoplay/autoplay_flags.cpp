/*
 * Turns the command line into a bot run. The calls go in order: Add before parsing, Check after
 * it, Configure while the session's options can still change, and Run in place of the frame loop.
 * Configure picks one of two setups: without a renderer it leaves m_Finger set for a bot in this
 * process, with one it leaves m_Window set, and Run goes by which is there.
 */
#include "app/autoplay/autoplay_flags.h"

#include <memory>

#include "app/autoplay/random_play.h"

namespace arcblade::autoplay {

void Flags::Add(CLI::App& app) {
    m_Option = app.add_option("--autoplay", m_Mode,
                              "Let the playtest bot play (\"random\": a seeded finger mashing "
                              "the screen, for soak tests)")
                   ->expected(0, 1);
    app.add_option("--autoplay-levels", m_Levels,
                   "Levels the bot finishes before it stops (default: on to the end of the "
                   "level list)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--autoplay-workers", m_Options.workers,
                   "Simulations the bot runs at once (default: one per processor)")
        ->check(CLI::Range(1, 256));
    app.add_option("--autoplay-budget", m_Budget,
                   "Candidates per decision and launches per level, C or C,L (default 64,12)");
}

bool Flags::Check(bool replaying, std::string& error) {
    // The bare flag leaves m_Mode empty just like no flag at all, so presence is read from the
    // count.
    m_Given = m_Option && m_Option->count() > 0;
    if (!m_Given) return true;
    if (replaying) {
        error = "--autoplay and --replay both want to play: choose one";
        return false;
    }
    if (!m_Mode.empty() && m_Mode != "random" && m_Mode != "search") {
        error = "--autoplay: unknown mode '" + m_Mode + "' (expected nothing, search or random)";
        return false;
    }
    if (!m_Budget.empty() && !ParseBudget(m_Budget, m_Options, error)) {
        error = "--autoplay-budget: " + error;
        return false;
    }
    m_Options.levels = m_Levels;
    return true;
}

bool Flags::Configure(GameSessionOptions& session, double frameSeconds, std::optional<int> level,
                      long long frames, std::string& error) {
    if (!m_Given) return true;
    m_Options.frameSeconds = frameSeconds;
    if (session.renderer) {
        if (Random()) {
            error = "--autoplay random is a soak test: it runs with --headless";
            return false;
        }
        ShadowStart start;
        start.frameSeconds = frameSeconds;
        start.level = level;
        start.options = m_Options;
        start.options.frames = frames;
        // 2.5 seconds of game time, about 150 frames at 1/60 s.
        start.options.lingerFrames = int(2.5 / frameSeconds);
        m_Window = std::make_unique<WindowPlay>();
        return m_Window->Start(session, start, error);
    }
    auto finger = std::make_unique<engine::ScriptedInput>();
    // The raw pointer is taken before the move and is good only while the session's input lives.
    m_Finger = finger.get();
    session.input = std::move(finger);
    return true;
}

int Flags::Run(GameSession& game, long long frames, long long seed) {
    m_Options.frames = frames;
    // A negative seed keeps the default one.
    if (seed >= 0) m_Options.seed = static_cast<unsigned long long>(seed);
    if (m_Window) {
        // Here the engine's own loop drives the window, and Finish supplies the exit status.
        game.Engine().Run(frames);
        return m_Window->Finish();
    }
    if (Random()) return RunRandom(game, *m_Finger, m_Options);
    return autoplay::Run(game, *m_Finger, m_Options);
}

}  // namespace arcblade::autoplay
