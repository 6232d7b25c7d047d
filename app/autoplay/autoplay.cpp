/*
 * Plays levels by looking at the game again and again and doing the one thing its state calls for:
 * a tap, a launch or a plain frame. Bot::Play loops over Step; with the hero ready, Step hands
 * over to Decide, which simulates candidates and plays the best in the real session. BeginLevel
 * opens a LevelRun in m_Current, Step and Decide fill it, and EndLevel prints it and files it in
 * m_Done, from which the exit status and the speed line come. ParseBudget stands apart and only
 * fills in options.
 */
#include "app/autoplay/autoplay.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>

#include "app/autoplay/candidates.h"
#include "app/autoplay/fork_search.h"
#include "app/autoplay/screens.h"
#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"

namespace arcblade::autoplay {
namespace {

double WallNow() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What one level's play came to, for its outcome line.
struct LevelRun {
    int stored = 0;
    std::string name;
    bool won = false;
    std::string reason;
    int launches = 0;
    long long candidates = 0;
    long long childFrames = 0;  // the simulations'
    long long ownFrames = 0;    // the level's own, from its start
    double wallStart = 0;
    double wall = 0;
    std::optional<double> difficulty;
    int bestKills = 0;
    int enemies = 0;

    double Simulated(double frameSeconds) const {
        return double(childFrames + ownFrames) * frameSeconds;
    }
};

void PrintOutcome(const LevelRun& run, double frameSeconds) {
    const std::string level = run.stored < 0 ? "tutorial" : std::to_string(run.stored + 1);
    char difficulty[16] = "-";
    if (run.difficulty) std::snprintf(difficulty, sizeof difficulty, "%.2f", *run.difficulty);
    std::printf(
        "autoplay: level %s \"%s\": %s, launches %d, candidates %lld, simulated %.1f s, "
        "wall %.2f s, difficulty %s\n",
        level.c_str(), run.name.c_str(), run.won ? "won" : ("not won: " + run.reason).c_str(),
        run.launches, run.candidates, run.Simulated(frameSeconds), run.wall, difficulty);
    std::fflush(stdout);
}

std::string CurrentLevelName() {
    const QuillfenSDK::GameManager* game = QuillfenSDK::GameManager::Instance();
    return game && game->CurrentLevel ? game->CurrentLevel->Name() : "(none)";
}

// From the stored level to the end of the level list, the tutorial first
// when the player is still on it; at least one.
int LevelsLeftInList() {
    const QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    const int listed = config ? int(config->Levels.Levels.size()) : 0;
    const int stored = StorageManager::Instance()->CurrentLevel();
    // With 10 levels listed, stored level 3 leaves 7 and the tutorial leaves 11. The floor of 1
    // covers a missing config or a stored level at or past the end.
    return std::max(1, stored < 0 ? listed + 1 : listed - stored);
}

class Bot {
  public:
    Bot(GameSession& game, engine::ScriptedInput& finger, const AutoplayOptions& options)
        : m_World(game, finger), m_Options(options) {
        m_World.SetFrameLimit(options.frames);
        m_World.SetFrameSeconds(options.frameSeconds);
        m_Search.workers = options.workers > 0 ? options.workers : AvailableCores();
        m_Search.stopAtWin = true;
    }

    // Returns the exit status. The loop ends when the frames run out, the engine is asked to quit,
    // enough levels are done, or Step gives up, which a single lost level is enough to cause.
    int Play() {
        m_Levels = m_Options.levels > 0 ? m_Options.levels : LevelsLeftInList();
        const double start = WallNow();
        while (!m_World.OutOfFrames() && !m_World.Game().Engine().QuitRequested() &&
               int(m_Done.size()) < m_Levels) {
            if (!Step()) break;
        }
        if (m_Current) {
            m_Current->reason = "time out";
            EndLevel();
        }
        m_World.Frames(m_Options.lingerFrames);
        const double wall = WallNow() - start;
        // FramesRun already covers the bot's own frames, menus and lingering included, so only the
        // children's are added per level; adding ownFrames would count them twice.
        double simulated = double(m_World.FramesRun()) * m_Options.frameSeconds;
        for (const LevelRun& r : m_Done)
            simulated += double(r.childFrames) * m_Options.frameSeconds;
        std::printf("autoplay_sim_speed: %.0f simulated seconds per wall second\n",
                    wall > 0 ? simulated / wall : 0.0);
        bool allWon = !m_Done.empty();
        for (const LevelRun& r : m_Done)
            allWon = allWon && r.won;
        return allWon ? 0 : 5;
    }

  private:
    // One thing to do at the current frame; false to stop playing.
    bool Step() {
        const Situation s = Look();
        if (m_World.FramesRun() - m_LastMove > kPatienceFrames) {
            // Nothing to press for a minute: say so rather than wait for ever.
            BeginLevel();
            m_Current->reason =
                !s.hero ? "no level to play" : std::string("stuck in state ") + ToString(s.state);
            EndLevel();
            return false;
        }
        if (Tappable welcome = WelcomeButton()) {
            BeginLevel();
            m_LastMove = m_World.FramesRun();
            m_World.Tap(*welcome);
            return true;
        }
        if (s.state == eGameState::Completed) {
            if (m_Current) {
                m_Current->won = true;
                EndLevel();
                // Stops before pressing Continue, so the linger frames show the last level's final
                // screen.
                if (int(m_Done.size()) >= m_Levels) return false;
            }
            return TapWhenShown(ContinueButton());
        }
        if (s.state == eGameState::GamePreOver || s.state == eGameState::GameOver) {
            // The failed state lasts many frames while the button is awaited; m_Failed lets a
            // death count once, until the next decision clears it. With kAttempts at 2 the first
            // death leads to a restart and the second ends the run.
            if (m_Current && !m_Failed) {
                m_Failed = true;
                m_KillsSoFar = 0;  // the restart brings them all back
                if (++m_Attempts >= kAttempts) {
                    m_Current->reason = "hero died";
                    EndLevel();
                    return false;
                }
            }
            return TapWhenShown(RestartButton());
        }
        if (s.state == eGameState::Playing && s.paused) {
            m_LastMove = m_World.FramesRun();
            m_World.Tap(m_World.Middle());
            return true;
        }
        // Right after a launch the hero may be on the ground and still
        // moving (wind): the launch has waited long enough for it.
        const bool landed = std::exchange(m_Launched, false) && s.grounded;
        // m_Launched is cleared by the first look that gets this far, so a hero who is grounded
        // but still moving is accepted only once after a launch; from then on it must be still.
        if (s.state == eGameState::Playing && s.hero && !s.heroDead && (s.still || landed)) {
            if (!m_Current) BeginLevel();
            m_Failed = false;
            return Decide(s);
        }
        return m_World.Frame();
    }

    // Taps a button once it is there; frames meanwhile.
    bool TapWhenShown(Tappable button) {
        // Until m_NextTap a frame runs instead, so a button that stays visible is not pressed on
        // every step. m_LastMove moves only on a tap, so a button that never comes runs into the
        // patience limit.
        if (button && m_World.FramesRun() >= m_NextTap) {
            m_LastMove = m_World.FramesRun();
            m_World.Tap(*button);
            m_NextTap = m_World.FramesRun() + 20;  // a screen still sliding in ignores taps
            return true;
        }
        return m_World.Frame();
    }

    // Needs m_Current set and the hero ready to launch. One call spends one launch: candidates are
    // simulated from this very moment, with no frame run in between, and the best is then played
    // for real. False ends the whole run, with the level already closed.
    bool Decide(const Situation& s) {
        LevelRun& run = *m_Current;
        m_LastMove = m_World.FramesRun();
        run.enemies = s.enemiesTotal;
        // Launches are counted over the level, restarts included, since a death does not reset
        // them.
        if (run.launches >= m_Options.launches) {
            run.reason = "best kills " + std::to_string(run.bestKills) + " of " +
                         std::to_string(s.enemiesTotal);
            EndLevel();
            return false;
        }
        const std::vector<Launch> launches = Candidates(m_World, s, m_Options.candidates);
        SearchOptions search = m_Search;
        const bool first = !run.difficulty;
        // Stopping at the first win would leave candidates untried, and the share below would
        // depend on which child finished first.
        if (first) search.stopAtWin = false;  // the whole first decision measures the level
        const std::vector<LaunchResult> results = TryLaunches(m_World, launches, search);
        int tried = 0, progress = 0;
        for (const LaunchResult& r : results) {
            if (!r.valid) continue;
            ++tried;
            run.childFrames += r.frames;
            if (Progress(r)) ++progress;
        }
        run.candidates += tried;
        // Share of tried launches that made no progress: 16 of 64 with progress give 0.75. Being
        // set, it also marks the first decision as over.
        if (first) run.difficulty = tried ? 1.0 - double(progress) / tried : 1.0;
        const int best = BestOf(results);
        if (best < 0) {
            run.reason = "no launch could be simulated";
            EndLevel();
            return false;
        }
        const LaunchResult played = PlayLaunch(m_World, launches[size_t(best)]);
        m_Launched = true;
        ++run.launches;
        const LaunchResult& expected = results[size_t(best)];
        if (played.won != expected.won || played.died != expected.died ||
            played.kills != expected.kills || glm::length(played.heroAt - expected.heroAt) > 1e-3f)
            std::fprintf(stderr,
                         "autoplay: launch %d of level %s went otherwise than its simulation\n",
                         best, run.name.c_str());
        // Kills of a launch that killed the hero do not count, as the restart undoes them.
        // bestKills keeps the highest sum reached in any attempt.
        m_KillsSoFar += played.died ? 0 : played.kills;
        run.bestKills = std::max(run.bestKills, m_KillsSoFar);
        return true;
    }

    // Calling it with a level open changes nothing, so Step can call it wherever a level may have
    // begun. Frames from here on count as the level's own.
    void BeginLevel() {
        if (m_Current) return;
        m_Current.emplace();
        m_Current->stored = StorageManager::Instance()->CurrentLevel();
        m_Current->name = CurrentLevelName();
        m_Current->wallStart = WallNow();
        m_Attempts = 0;
        m_Failed = false;
        m_KillsSoFar = 0;
        m_LevelFrames = m_World.FramesRun();
    }

    void EndLevel() {
        if (!m_Current) return;
        m_Current->wall = WallNow() - m_Current->wallStart;
        m_Current->ownFrames = m_World.FramesRun() - m_LevelFrames;
        PrintOutcome(*m_Current, m_Options.frameSeconds);
        m_Done.push_back(*m_Current);
        m_Current.reset();
    }

    static constexpr int kAttempts = 2;
    static constexpr long long kPatienceFrames = 60 * 60;

    BotWorld m_World;
    AutoplayOptions m_Options;
    SearchOptions m_Search;
    int m_Levels = 1;
    std::optional<LevelRun> m_Current;
    std::vector<LevelRun> m_Done;
    int m_Attempts = 0;
    bool m_Failed = false;
    int m_KillsSoFar = 0;
    long long m_LevelFrames = 0;
    long long m_NextTap = 0;
    long long m_LastMove = 0;
    bool m_Launched = false;
};

// The whole text has to be a number that fits an int: empty text, "12x" and " 12" fail, but "-3"
// passes, so the range is the caller's to check.
bool WholeNumber(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// "64" leaves the launches as they were; "64," and "64,12,3" fail, since everything after the
// first comma must be one number. The options are written only once both numbers hold, so a false
// return leaves them untouched.
bool ParseBudget(const std::string& text, AutoplayOptions& options, std::string& error) {
    const size_t comma = text.find(',');
    int candidates = 0, launches = options.launches;
    const bool ok = WholeNumber(std::string_view(text).substr(0, comma), candidates) &&
                    (comma == std::string::npos ||
                     WholeNumber(std::string_view(text).substr(comma + 1), launches));
    if (!ok || candidates < 1 || candidates > 10000 || launches < 1 || launches > 10000) {
        error = "'" + text +
                "' is not a budget like 64 or 64,12 (candidates per decision, launches per "
                "level; each from 1 to 10000)";
        return false;
    }
    options.candidates = candidates;
    options.launches = launches;
    return true;
}

int Run(GameSession& game, engine::ScriptedInput& finger, const AutoplayOptions& options) {
    Bot bot(game, finger, options);
    return bot.Play();
}

}  // namespace arcblade::autoplay
