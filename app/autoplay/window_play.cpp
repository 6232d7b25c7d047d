#include "app/autoplay/window_play.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "app/autoplay/die_with_parent.h"
#include "app/autoplay/pipe_io.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/storage/settings_store.h"

namespace arcblade::autoplay {
namespace {

// One frame of the finger, as the shadow's input system saw it.
struct FingerFrame {
    float x = 0, y = 0;
    unsigned char held = 0, pressed = 0, released = 0;
};

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The shadow's input: the bot's finger, each frame also sent down the pipe.
// (The search's own children have the pipe pointed at the null device.)
class TeeInput final : public engine::InputBackend {
  public:
    TeeInput(std::unique_ptr<engine::ScriptedInput> finger, int fd)
        : m_Finger(std::move(finger)), m_Fd(fd) {}
    void Poll(engine::InputFrame& frame) override {
        m_Finger->Poll(frame);
        FingerFrame f{frame.pointer.x, frame.pointer.y, frame.pointerHeld, frame.pointerPressed,
                      frame.pointerReleased};
        // False: the window is gone; play on to the end.
        WriteAll(m_Fd, &f, sizeof f);
    }

  private:
    std::unique_ptr<engine::ScriptedInput> m_Finger;
    int m_Fd;
};

// The window's input: its own backend for the window's events and screen,
// the shadow's finger for the pointer. Keys are left out, so that nothing
// but the shadow's finger steers the game.
class StreamInput final : public engine::InputBackend {
  public:
    StreamInput(std::unique_ptr<engine::InputBackend> window, int fd)
        : m_Window(std::move(window)), m_Fd(fd) {}
    ~StreamInput() override { ::close(m_Fd); }
    bool Ended() const { return m_Ended; }
    void Poll(engine::InputFrame& frame) override {
        if (m_Window) m_Window->Poll(frame);
        frame.keysHeld.reset();
        frame.keysPressed.reset();
        frame.keysReleased.reset();
        FingerFrame f;
        if (!m_Ended && Read(f)) {
            frame.pointer = {f.x, f.y, 0};
            frame.pointerHeld = f.held;
            frame.pointerPressed = f.pressed;
            frame.pointerReleased = f.released;
            return;
        }
        // The shadow is done: the finger lifts and the run ends.
        m_Ended = true;
        frame.pointerPressed = false;
        frame.pointerReleased = m_Held;
        frame.pointerHeld = false;
        m_Held = false;
        if (engine::Engine* engine = engine::Engine::CurrentOrNull()) engine->Quit();
    }

  private:
    bool Read(FingerFrame& f) {
        if (!ReadAll(m_Fd, &f, sizeof f)) return false;
        m_Held = f.held;
        return true;
    }
    std::unique_ptr<engine::InputBackend> m_Window;
    int m_Fd;
    bool m_Ended = false;
    bool m_Held = false;
};

[[noreturn]] void RunShadow(const ShadowStart& start,
                            std::unique_ptr<engine::SettingsStore> settings,
                            const engine::InputFrame& screen, int fd) {
    // The window's process says whatever is to be said about the game; the
    // shadow keeps only its outcome lines.
    engine::Log::SetLevel(engine::LogLevel::Off);
    GameSessionOptions headless;
    headless.clock = std::make_unique<engine::HeadlessClock>(start.frameSeconds);
    auto finger = std::make_unique<engine::ScriptedInput>();
    finger->SetScreen(screen.screenWidth, screen.screenHeight, screen.screenDpi);
    engine::ScriptedInput& fingerRef = *finger;
    headless.input = std::make_unique<TeeInput>(std::move(finger), fd);
    int status = 3;
    {
        GameSession game(std::move(headless));
        if (settings) StorageManagerBase::UseStore(settings.get());
        if (game.LoadMainScene()) {
            if (start.level) {
                StorageManager::Instance()->SetCurrentLevel(*start.level);
                QuillfenSDK::GameManager::Instance()->ResetGame();
            }
            status = Run(game, fingerRef, start.options);
        }
        std::fflush(stdout);
        ::close(fd);
        // No destructor runs: the shadow's session ends with the process.
        ::_exit(status);
    }
}

}  // namespace

double PacedClock::BeginFrame(int) {
    const double now = Now();
    if (m_Next < 0 || now - m_Next > 0.25) m_Next = now;  // a late start or a long stall
    if (m_Next > now) std::this_thread::sleep_for(std::chrono::duration<double>(m_Next - now));
    m_Next += m_Frame;
    return m_Frame;
}

bool WindowPlay::Start(GameSessionOptions& session, const ShadowStart& start, std::string& error) {
    // The window's screen as its input reports it, for the shadow's finger.
    engine::InputFrame screen;
    if (session.input) session.input->Poll(screen);
    // The stored settings, read here before the fork: the two processes
    // opening the file at once would both try to set it up.
    std::unique_ptr<engine::SettingsStore> settings;
    if (!session.dataFolder.empty()) {
        engine::SettingsStore stored(session.dataFolder);
        settings = stored.MemoryCopy();
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        error =
            std::string("--autoplay: can't make a pipe for the bot (") + std::strerror(errno) + ")";
        return false;
    }
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        error = std::string("--autoplay: can't start the bot (") + std::strerror(errno) + ")";
        return false;
    }
    if (pid == 0) {
        DieWithParent(parent);
        ::close(fds[0]);
        RunShadow(start, std::move(settings), screen, fds[1]);
    }
    ::close(fds[1]);
    m_Shadow = pid;
    m_SetAside = std::move(session.clock);
    session.clock = std::make_unique<PacedClock>(start.frameSeconds);
    auto stream = std::make_unique<StreamInput>(std::move(session.input), fds[0]);
    m_Ended = [input = stream.get()] { return input->Ended(); };
    session.input = std::move(stream);
    return true;
}

int WindowPlay::Finish() {
    if (m_Shadow < 0) return 0;
    int status = 0;
    // Once its stream ended the shadow is on its way out with its status.
    pid_t done = ::waitpid(m_Shadow, &status, m_Ended() ? 0 : WNOHANG);
    if (done == 0) {
        // The window closed before the bot was done.
        ::kill(m_Shadow, SIGTERM);
        while (::waitpid(m_Shadow, &status, 0) < 0 && errno == EINTR) {
        }
        m_Shadow = -1;
        return 0;
    }
    while (done < 0 && errno == EINTR)
        done = ::waitpid(m_Shadow, &status, 0);
    m_Shadow = -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    std::fprintf(stderr, "autoplay: the bot's process ended without finishing (%s)\n",
                 WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "unknown");
    return 5;
}

}  // namespace arcblade::autoplay
