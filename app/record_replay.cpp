/*
 * Carries a recording or a replay through one run of the game. Prepare decides which of the two is
 * active by filling m_Recorder or m_Replay, and the other methods act on whichever is set, so it
 * has to come first. Both can be set at once, in which case the replayed run is itself recorded.
 * Finish saves the result at the end.
 */
#include "app/record_replay.h"

#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/input/input_replay.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/services/install_id.h"

namespace arcblade {

bool RecordReplay::Prepare(const Flags& flags, std::string& error) {
    m_Flags = flags;
    if (!flags.record.empty()) {
        if (flags.headless && !flags.botPlays) {
            error = "--record needs the window: a headless run has no player to record";
            return false;
        }
        m_Recorder = std::make_unique<engine::InputRecorder>();
        // Without a seed on the command line the recording's seed is left unset here; a replayed
        // one may still fill it below.
        if (flags.seedGiven) m_Recorder->Recording().seed = flags.seed;
    }
    if (!flags.replay.empty()) {
        engine::InputRecording recording;
        std::string problem;
        if (!engine::InputRecording::LoadStrict(flags.replay, flags.replay, recording, problem)) {
            error = "--replay: " + problem;
            return false;
        }
        // Frames would otherwise return 0 for such a recording.
        if (recording.frames.empty()) {
            error = "--replay: " + flags.replay + ": /frames: the recording has no frames";
            return false;
        }
        // The recorded run's random numbers, unless the command line seeds them.
        if (recording.seed && !flags.seedGiven)
            engine::Random::InitState(static_cast<uint64_t>(*recording.seed));
        // Recording a replay passes the old seed on, so the new file starts from the same random
        // numbers. A seed given as a flag is already stored above and wins.
        if (m_Recorder && recording.seed && !flags.seedGiven)
            m_Recorder->Recording().seed = recording.seed;
        m_Replay = std::move(recording);
    }
    return true;
}

std::optional<engine::RecordedScreen> RecordReplay::ReplayScreen() const {
    return m_Replay ? m_Replay->screen : std::nullopt;
}

void RecordReplay::Configure(GameSessionOptions& session, double fallbackSeconds) {
    if (m_Replay) {
        const bool window = !m_Flags.headless;
        m_SetAside = std::move(session.clock);
        session.clock = std::make_unique<engine::ReplayClock>(*m_Replay, fallbackSeconds, window);
        // In a window the real input moves into the replay's input; headless, null is passed and
        // the assignment destroys the session's previous input.
        session.input = std::make_unique<engine::ReplayInput>(
            *m_Replay, window ? std::move(session.input) : nullptr);
    }
    // Wrapping comes after the replay is in place, so the recorder sees the replayed clock and
    // input.
    if (m_Recorder) {
        session.clock = m_Recorder->WrapClock(std::move(session.clock));
        session.input = m_Recorder->WrapInput(std::move(session.input));
    }
}

void RecordReplay::Started(bool levelGiven) {
    StorageManager* storage = StorageManager::Instance();
    if (m_Replay && m_Replay->level && !levelGiven && storage->CurrentLevel() != *m_Replay->level) {
        // As --level does: store the level, then load it.
        storage->SetCurrentLevel(*m_Replay->level);
        QuillfenSDK::GameManager::Instance()->ResetGame();
    }
    // Read after the replay may have switched levels, so the recording names the level actually
    // played.
    if (m_Recorder) m_Recorder->Recording().level = storage->CurrentLevel();
}

std::filesystem::path RecordReplay::DataFolder(const std::filesystem::path& folder, bool given) {
    if (!m_Replay || given) return folder;
    m_Copy = std::make_unique<engine::ThrowawayCopy>(
        folder, std::initializer_list<const char*>{engine::kInstallIdFile});
    engine::Log::Info(
        "Replay: played on a throwaway copy of the stored settings, which is removed at the end; "
        "--data-dir DIR replays on a folder of your choice and keeps what the run stores");
    return m_Copy->Path();
}

// A negative count means none was asked for: -1 with 1,200 recorded frames gives 1,200, while 0 or
// 300 is kept.
long long RecordReplay::Frames(long long frames) const {
    if (frames >= 0 || !m_Replay) return frames;
    return static_cast<long long>(m_Replay->frames.size());
}

bool RecordReplay::Finish(std::string& error) {
    if (!m_Recorder) return true;
    // A full recording only earns a warning; what it holds is still saved.
    if (m_Recorder->Full())
        std::fprintf(stderr, "arcblade: --record: the recording holds its first %lld frames\n",
                     engine::InputRecording::kMaxFrames);
    std::string problem;
    if (m_Recorder->Save(m_Flags.record, problem)) return true;
    error = "--record '" + m_Flags.record + "': " + problem;
    return false;
}

}  // namespace arcblade
