// Start-up: the game from launch to its first presented frame and out
// (`arcblade --frames 1` in the offscreen window, on a fresh data folder),
// beside a bare SDL and OpenGL program that presents one cleared frame.
// Each is run several times in turn, by its wall-clock time from spawn to
// exit; the medians and their ratio are printed.
//
//   bench_startup [--runs N] [--headless] [--exe PATH]
//
// --headless times `arcblade --headless --frames 1` as well; --exe times
// another build of the game (an older one, to compare).

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds from spawn to exit, or a negative number when it failed.
double Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's own lines are not the benchmark's.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? s : -1;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 7;
    bool headless = false;
    std::string exe = ARCBLADE_EXE;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (!std::strcmp(argv[i], "--headless")) {
            headless = true;
        } else if (!std::strcmp(argv[i], "--exe") && i + 1 < argc) {
            exe = argv[++i];
        } else {
            std::fprintf(stderr,
                         "bench_startup: unknown option '%s' (--runs N, --headless, --exe PATH)\n",
                         argv[i]);
            return 2;
        }
    }
    // The offscreen window: no display needed, the same GL driver.
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("arcblade-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    const std::vector<std::string> game = {exe, "--frames", "1", "--data-dir", data.string()};
    std::vector<std::string> gameHeadless = game;
    gameHeadless.insert(gameHeadless.begin() + 1, "--headless");
    const std::vector<std::string> bare = {BARE_FIRST_FRAME_EXE};

    // One of each first, untimed: the files and libraries come into memory.
    if (Run(game) < 0 || Run(bare) < 0) {
        std::fprintf(stderr, "bench_startup: a first run failed (%s or %s)\n", exe.c_str(),
                     bare[0].c_str());
        std::filesystem::remove_all(data);
        return 1;
    }
    std::vector<double> ours, base, quiet;
    for (int i = 0; i < runs; ++i) {
        const double a = Run(game), b = Run(bare);
        const double c = headless ? Run(gameHeadless) : 0;
        if (a < 0 || b < 0 || c < 0) {
            std::fprintf(stderr, "bench_startup: run %d failed\n", i + 1);
            std::filesystem::remove_all(data);
            return 1;
        }
        ours.push_back(a);
        base.push_back(b);
        quiet.push_back(c);
    }
    std::filesystem::remove_all(data);
    const double a = Median(ours), b = Median(base);
    std::printf("runs: %d\nstartup_s: %.3f\nbare_startup_s: %.3f\nstartup_over_bare: %.2f\n", runs,
                a, b, b > 0 ? a / b : 0.0);
    if (headless) std::printf("headless_startup_s: %.3f\n", Median(quiet));
    return 0;
}
