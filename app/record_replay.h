#pragma once
// --record FILE and --replay FILE of the executable.
//
// Recording (window mode) stands between the session and the window's clock
// and input and writes, at the end of the run, what the player did and how
// long each frame took. Replaying (window or headless) feeds a recording
// back through the scripted input backend, as a finger would, with the
// recorded frame durations, and ends the run on the recording's last frame:
// the same touches at the same times give the same game. A recording also
// keeps the level the run began with and the random seed it was given, and
// a replay starts from them unless the command line says otherwise.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_session.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_recording.h"
#include "platform/storage/throwaway_copy.h"

namespace arcblade {

class RecordReplay {
  public:
    struct Flags {
        std::string record;  // empty: not recording
        std::string replay;  // empty: not replaying
        bool headless = false;
        // The playtest bot plays: a headless run then has a player to record.
        bool botPlays = false;
        bool seedGiven = false;
        long long seed = -1;
    };

    // Checks the flags and reads the recording to replay: false with one
    // message naming the flag, the file and what is wrong (exit status 2).
    bool Prepare(const Flags& flags, std::string& error);
    bool Replaying() const { return m_Replay.has_value(); }
    bool Recording() const { return m_Recorder != nullptr; }
    // The screen the replayed run had, if it says.
    std::optional<engine::RecordedScreen> ReplayScreen() const;

    // Once the session's clock and input are chosen (window or headless):
    // puts the replay or the recorder in their place.
    void Configure(GameSessionOptions& session, double fallbackSeconds);
    // Once the scene is loaded (and any --level applied): a recording notes
    // the level; a replay loads the recorded level unless `levelGiven`.
    void Started(bool levelGiven);
    // The data folder the run keeps its settings in: a replay plays on a
    // throwaway copy of `folder` unless the folder was given explicitly, so
    // a recording never changes the player's own progress.
    std::filesystem::path DataFolder(const std::filesystem::path& folder, bool given);
    // How many frames to run: all of a replay unless --frames says.
    long long Frames(long long frames) const;
    // Writes the recording; false with the message.
    bool Finish(std::string& error);

  private:
    Flags m_Flags;
    std::optional<engine::InputRecording> m_Replay;
    std::unique_ptr<engine::InputRecorder> m_Recorder;
    // The window keeps using the clock it made (to restart it after being
    // away); under a replay it stays alive here, unused.
    std::unique_ptr<engine::Clock> m_SetAside;
    std::unique_ptr<engine::ThrowawayCopy> m_Copy;
};

}  // namespace arcblade
