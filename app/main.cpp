// arcblade: the game's executable. Parses the command line, picks the
// backends and runs the engine.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "app/autoplay/autoplay_flags.h"
#include "app/debug_switch.h"
#include "app/game_session.h"
#include "app/level_preview.h"
#include "app/level_watch.h"
#include "app/output_file.h"
#include "app/record_replay.h"
#include "app/window_mode.h"
#include "framework/config/config_check.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "gameplay/hero/player_behavior.h"
#include "gameplay/level/level.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/resources_folder.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/settings_store.h"

namespace {

// The command line's values, preset to what holds when a flag is not given. For frames and seed,
// -1 can only mean "not given", as their validators refuse negative numbers. Level has no such
// spare value, since 0 can be asked for, so the code below counts the flag instead.
struct Options {
    bool headless = false;
    long long frames = -1;
    double fixedDt = 1.0 / 60.0;
    int level = 0;
    std::string dataDir;
    std::string resources;
    std::string window = "540x960";
    std::string screenshot;
    bool noVsync = false;
    long long seed = -1;
    std::string logLevel = "info";
    bool debug = false;
    std::string preview;
    bool watch = false;
    arcblade::RecordReplay::Flags recordReplay;
};

constexpr const char* kVersion = "0.1.0";
// The per-user data folder's names (~/.local/share/Arcblade/Arcblade on Linux).
const engine::DataFolderNames kDataFolderNames{"Arcblade", "Arcblade"};

// CLI11 quietly turns a number too big for the variable into its largest
// value and lets NaN through range checks; both are refused on the text.
CLI::Validator WholeNumber(long long max) {
    // A validator returns an empty string to accept and the message to refuse.
    return CLI::Validator(
        [max](std::string& text) -> std::string {
            // from_chars reports overflow in ec and stops at the first character that is no digit,
            // so the text is good only if `end` reached its end. "12x" stops at the x, "1.5" at
            // the point, and an empty text sets ec.
            long long v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec != std::errc() || end != text.data() + text.size() || v < 0 || v > max)
                return "expected a whole number from 0 to " + std::to_string(max) + ", got '" +
                       text + "'";
            return {};
        },
        "INT");
}

CLI::Validator FiniteRange(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            char* end = nullptr;
            // strtod accepts "nan" and "inf", and turns 1e999 into infinity; isfinite refuses all
            // three. The check for an empty text is needed because strtod then leaves `end` on the
            // terminating zero, which would pass for a fully read number.
            double v = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(v) || v < min || v > max)
                return fmt::format("expected a number from {} to {}, got '{}'", min, max, text);
            return {};
        },
        "NUMBER");
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    CLI::App app{"Arcblade: hold, drag to aim while time slows, release to launch."};
    app.set_version_flag("--version", kVersion);
    app.footer(
        "Exit status: 0 a clean run; 1 an output file (--record, --screenshot) could not be\n"
        "written; 2 a bad flag or an unusable data folder; 3 unusable authored data\n"
        "(configuration or scene); 4 no window could be opened; 5 the playtest bot\n"
        "(--autoplay) reported a failure.");
    app.add_flag("--headless", o.headless, "Run without a window, sound or real input");
    app.add_option("--frames", o.frames, "Quit after N frames")
        ->check(WholeNumber(std::numeric_limits<long long>::max()));
    app.add_option("--fixed-dt", o.fixedDt, "Seconds per frame in headless mode")
        ->check(FiniteRange(0.0001, 1.0));
    app.add_option("--level", o.level, "Start at stored level N");
    app.add_option("--data-dir", o.dataDir, "Folder for stored settings");
    app.add_option("--resources", o.resources, "Folder of authored data");
    app.add_option("--window", o.window, "Window size WxH");
    app.add_option("--screenshot", o.screenshot, "Write a PNG after the last frame");
    app.add_flag("--no-vsync", o.noVsync, "Don't wait for the display between frames");
    arcblade::autoplay::Flags autoplay;
    autoplay.Add(app);
    app.add_option("--seed", o.seed, "Seed for random numbers")
        ->check(WholeNumber(std::numeric_limits<long long>::max()));
    app.add_option("--log-level", o.logLevel, "debug, info, warning, error or off");
    app.add_flag("--debug", o.debug, "Show the debug controls (players' builds hide them)");
    app.add_option("--preview", o.preview,
                   "Write a sheet of every level (top-down and opening view) to FILE.png");
    app.add_flag("--watch", o.watch, "Reload a level or configuration file when it changes");
    app.add_option("--record", o.recordReplay.record, "Write what the player does to FILE");
    app.add_option("--replay", o.recordReplay.replay, "Play an input recording FILE back");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too, with exit code 0, and app.exit prints what
        // was asked for. Real errors return 2 here instead of CLI11's own codes.
        if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
        std::cerr << "arcblade: " << e.what() << "\n\n" << app.help();
        return 2;
    }

    engine::LogLevel level;
    // Only parsed here; the level takes effect further down, once the autoplay flags have passed
    // as well.
    if (!engine::Log::ParseLevel(o.logLevel, level)) {
        std::cerr << "--log-level: unknown level '" << o.logLevel
                  << "' (expected debug, info, warning, error or off)\n"
                  << app.help();
        return 2;
    }
    if (std::string error; !autoplay.Check(!o.recordReplay.replay.empty(), error)) {
        std::cerr << "arcblade: " << error << "\n";
        return 2;
    }
    engine::Log::SetLevel(level);
    // Seeded before the session exists, so random numbers drawn while the scene loads follow the
    // seed too.
    if (o.seed >= 0) engine::Random::InitState(static_cast<uint64_t>(o.seed));
    arcblade::RecordReplay recordReplay;
    // Prepare is given these facts from the other flags along with the record and replay paths, so
    // they must be filled in before it is called.
    o.recordReplay.headless = o.headless;
    o.recordReplay.seedGiven = o.seed >= 0;
    o.recordReplay.seed = o.seed;
    o.recordReplay.botPlays = autoplay.Enabled();
    if (std::string error; !recordReplay.Prepare(o.recordReplay, error)) {
        std::cerr << "arcblade: " << error << "\n";
        return 2;
    }
    // Output files are checked before the run, not found unwritable after it.
    for (auto [flag, path] :
         {std::pair<const char*, std::string>{"--record", o.recordReplay.record},
          {"--screenshot", o.headless ? std::string() : o.screenshot}}) {
        // Empty means not asked for. A headless run blanks the screenshot path in the list above
        // because it ignores that flag, and so is not refused over a path it would not write.
        if (path.empty()) continue;
        if (std::string error = arcblade::CheckOutputFile(flag, path); !error.empty()) {
            std::cerr << "arcblade: " << error << "\n";
            return 1;
        }
    }

    // Authored data: the resources folder, then the configuration assets,
    // without which no level can be chosen.
    engine::ResourcesLookup resources = engine::FindResourcesFolder(o.resources, argv[0]);
    if (!resources.folder) {
        std::cerr << "arcblade: " << resources.error << "\n";
        return 2;
    }
    engine::AssetDatabase::Global().SetRoot(*resources.folder);
    // Reads through the asset database, so the root must be set first. An empty string means there
    // is no problem.
    if (std::string problem = QuillfenSDK::CheckConfiguration(); !problem.empty()) {
        std::cerr << "arcblade: " << problem << "\n";
        return 3;
    }

    // Stored settings: prefs.sqlite in the player's data folder. A folder
    // asked for on the command line that can't be used is an error; without
    // one, the store falls back to memory (and says so). `--data-dir ""` is
    // a folder that can't be used, not a request for the default.
    std::optional<std::filesystem::path> dataOverride;
    if (app.count("--data-dir") > 0) dataOverride = o.dataDir;
    std::filesystem::path dataFolder = engine::FindDataFolder(kDataFolderNames, dataOverride);
    if (dataOverride && dataFolder.empty()) {
        std::cerr << "arcblade: --data-dir '" << o.dataDir << "' can't be used as a data folder\n";
        return 2;
    }
    // Recording and replay have the last word on the folder. This comes after the check above, so
    // that an unusable --data-dir is still reported, and before the session's options take the
    // path.
    dataFolder = recordReplay.DataFolder(dataFolder, dataOverride.has_value());
    arcblade::GameSession::RegisterTypes();

    arcblade::GameSessionOptions session;
    session.dataFolder = dataFolder;
    std::unique_ptr<arcblade::WindowMode> window;
    int width = 0, height = 0;
    // Parsed in headless mode as well, so a malformed size is refused either way.
    if (std::string error; !arcblade::ParseWindowSize(o.window, width, height, error)) {
        std::cerr << "arcblade: --window: " << error << "\n";
        return 2;
    }
    // A replay shows in a window of the recorded size unless told otherwise.
    if (auto screen = recordReplay.ReplayScreen(); screen && app.count("--window") == 0)
        std::tie(width, height) =
            std::pair(std::clamp(screen->width, 64, 16384), std::clamp(screen->height, 64, 16384));
    if (o.headless) {
        session.clock = std::make_unique<engine::HeadlessClock>(o.fixedDt);
        // --window has a default and is never empty, so only counting the flag shows whether it
        // was given.
        if (!o.screenshot.empty() || app.count("--window") > 0)
            engine::Log::Warning(
                "--window and --screenshot need the window; ignored with --headless");
    } else {
        std::string error;
        // The flag says "no vsync" while the parameter asks for vsync, hence the negation.
        window = arcblade::WindowMode::Open(width, height, error, !o.noVsync);
        if (!window) {
            std::cerr
                << "arcblade: " << error
                << "\nRun with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a "
                   "display.\n";
            return 4;
        }
        // The frame is drawn straight into the window; only a screenshot
        // needs a copy of it kept.
        window->Configure(session, !o.screenshot.empty());
        session.soundAndRumble = true;
    }
    // Runs once the clock and the window's options are chosen and before the options are moved
    // into the session. The level goes in as an optional, so that a given `--level 0` differs from
    // no level at all.
    if (std::string error;
        !autoplay.Configure(session, o.fixedDt,
                            app.count("--level") > 0 ? std::optional<int>(o.level) : std::nullopt,
                            recordReplay.Frames(o.frames), error)) {
        std::cerr << "arcblade: " << error << "\n";
        return 2;
    }
    // The last change to the session's options before they are moved away.
    recordReplay.Configure(session, o.fixedDt);

    // Needs the asset root set above, since it asks for the GameConfig, and must come before
    // LoadMainScene.
    if (o.debug) arcblade::EnableDebugSwitch();
    // Started before the session is made, so the real time printed at the end includes loading.
    auto wallStart = std::chrono::steady_clock::now();
    // `session` is moved from and must not be used below. `window` is declared earlier and so
    // destroyed later: the game lets go of its renderer while the window still stands. Keep that
    // order of declaration.
    arcblade::GameSession game(std::move(session));
    if (dataOverride && !StorageManagerBase::Store().IsPersistent()) {
        // The folder takes files but the store in it can't be used (see above).
        std::cerr << "arcblade: --data-dir '" << o.dataDir << "': settings can't be kept there\n";
        return 2;
    }
    if (!game.LoadMainScene()) {
        std::cerr << "arcblade: the scene " << arcblade::GameSession::kMainScene
                  << " can't be loaded (see the error above)\n";
        return 3;
    }
    const bool levelGiven = app.count("--level") > 0;
    // LoadMainScene has already loaded the level that was stored before; the reset replaces it
    // with the one asked for.
    if (levelGiven) {
        // As the debug controls do: store the level, then load it.
        StorageManager::Instance()->SetCurrentLevel(o.level);
        QuillfenSDK::GameManager::Instance()->ResetGame();
    }
    // Called once the starting level is settled and before the run's own frames begin.
    recordReplay.Started(levelGiven);
    // A preview replaces the run: it returns from here, without the watch, the bot, the summary or
    // the recording's Finish.
    if (!o.preview.empty()) {
        if (!window) {
            std::cerr << "arcblade: --preview needs the window (not --headless)\n";
            return 2;
        }
        std::string error;
        if (!arcblade::WriteLevelPreview(game, *window->Renderer(), o.preview, error)) {
            std::cerr << "arcblade: --preview: " << error << "\n";
            return 1;
        }
        std::printf("preview: %s\n", o.preview.c_str());
        return 0;
    }
    // Declared after `game` so that it is destroyed first: its destructor removes hooks from the
    // game's engine, which must still stand.
    std::unique_ptr<arcblade::LevelWatch> watch;
    if (o.watch) watch = std::make_unique<arcblade::LevelWatch>(game, *resources.folder);
    if (window) window->Attach(game);
    // Only the bot changes this; an ordinary run keeps 0.
    int status = 0;
    // Both branches take their frame count from recordReplay.Frames, as autoplay.Configure did
    // above, so all three start from the same limit.
    if (autoplay.Enabled())
        status = autoplay.Run(game, recordReplay.Frames(o.frames), o.seed);
    else
        game.Engine().Run(recordReplay.Frames(o.frames));
    const engine::TimeState& t = game.Engine().GetTime();
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    auto* gm = QuillfenSDK::GameManager::Instance();
    std::printf("frames: %lld\nfixed steps: %lld\nsimulated time: %.3f s\nreal time: %.3f s\n",
                t.frameCount, t.fixedStepCount, t.gameTime, wall);
    std::printf("stored level: %d\nlevel object: %s\ngame state: %s\n",
                StorageManager::Instance()->CurrentLevel(),
                gm->CurrentLevel ? gm->CurrentLevel->Name().c_str() : "(none)",
                ToString(gm->GameState()));
    // Either may be null when no level or hero stands; the summary then prints 0 enemies and "(no
    // hero)".
    const Level* played = CurrentGameLevel();
    const PlayerBehavior* hero = CurrentPlayer();
    std::printf("enemies alive: %d\nhero dead: %s\n", played ? played->CountAlive() : 0,
                hero ? (hero->IsDead ? "yes" : "no") : "(no hero)");
    // The summary is already printed, so it appears even if writing fails. A failure here returns
    // 1 in place of the bot's status and skips the window's Finish, and with it the screenshot.
    if (std::string error; !recordReplay.Finish(error)) {
        std::cerr << "arcblade: " << error << "\n";
        return 1;
    }
    // Called with an empty path too when no screenshot was asked for. Its failure also outranks
    // the bot's status.
    if (window && !window->Finish(o.screenshot)) return 1;
    return status;
}
