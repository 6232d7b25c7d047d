// prove_levels: runs the game's playtest bot headless on the tutorial and
// on every level of the level list, several at once, each in a fresh data
// folder, and prints a table of what it found. Exit status 0 when the bot
// won every level, 1 when it did not, 2 on bad arguments.
//
//   prove_levels --arcblade build/release/app/arcblade --resources resources

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"

extern char** environ;

namespace {

// Processors this process may use (a CI runner's share, not the machine's).
int Cores() {
    // The affinity mask is asked first; the fallback may report 0 when the count is unknown, so
    // both paths are held to at least 1.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// One child process from launch to table row. Start fills in the folder, pid and pipe, main's poll
// loop gathers the output, and Drain collects the exit status and parses the text.
struct Job {
    int level = 0;  // stored level; -1 is the tutorial
    std::filesystem::path data;
    pid_t pid = -1;
    // Read end of the child's stdout pipe, or -1 while there is none.
    int fd = -1;
    std::string out;
    // Raw wait status, to be decoded with WIFEXITED and WEXITSTATUS; it stays -1 if the child
    // never started.
    int status = -1;
    // From the bot's outcome line.
    bool reported = false;
    bool won = false;
    std::string launches = "-", difficulty = "-", wall = "-", reason;
};

Job MakeJob(int level) {
    Job job;
    job.level = level;
    return job;
}

// Takes the word after "name " up to a comma, space or newline: "launches" in "launches 4, wall
// 2.5" gives "4". A missing name gives the dash the table prints.
std::string Field(const std::string& line, const std::string& name) {
    size_t at = line.find(name + " ");
    if (at == std::string::npos) return "-";
    at += name.size() + 1;
    size_t end = line.find_first_of(", \n", at);
    return line.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// Without an outcome line the job keeps reported false and its dashes. If the output ends without
// a newline, the substr length is huge and simply clamps to the end.
void Parse(Job& job) {
    size_t at = job.out.find("autoplay: level ");
    if (at == std::string::npos) return;
    const std::string line = job.out.substr(at, job.out.find('\n', at) - at);
    job.reported = true;
    // The verdict starts after the closing quote, colon and space, hence the 3. With "not won:
    // stuck, launches 9", the 9 characters of "not won: " are skipped and the reason becomes
    // "stuck".
    const size_t colon = line.find("\": ");
    const std::string verdict = colon == std::string::npos ? "" : line.substr(colon + 3);
    job.won = verdict.rfind("won,", 0) == 0;
    if (!job.won && verdict.rfind("not won: ", 0) == 0)
        job.reason = verdict.substr(9, verdict.find(", launches") - 9);
    job.launches = Field(line, "launches");
    job.difficulty = Field(line, "difficulty");
    job.wall = Field(line, "wall");
}

bool Start(Job& job, const std::string& exe, const std::vector<std::string>& common) {
    std::error_code ec;
    const std::string templ =
        (std::filesystem::temp_directory_path(ec) / "arcblade-prove-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(templ.begin(), templ.end());
    buffer.push_back('\0');
    if (ec || !::mkdtemp(buffer.data())) {
        std::cerr << "prove_levels: can't make a data folder in " << templ << "\n";
        return false;
    }
    job.data = buffer.data();
    std::vector<std::string> args = {exe,
                                     "--headless",
                                     "--autoplay",
                                     "--autoplay-levels",
                                     "1",
                                     "--level",
                                     std::to_string(job.level),
                                     "--data-dir",
                                     job.data.string()};
    // Every argument must be in place before the pointers are taken below, since growing the
    // vector could move the strings.
    args.insert(args.end(), common.begin(), common.end());
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    // Close-on-exec keeps one child from inheriting another's pipe, which would hold back that
    // pipe's end of file. The copy made onto descriptor 1 loses the flag, so the child keeps its
    // stdout; the parent closes its own write end after the spawn for the same reason.
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // posix_spawn returns the error number itself, which is why rc goes to strerror. The path is
    // used as given, with no PATH search.
    const int rc = posix_spawn(&job.pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        std::cerr << "prove_levels: can't run " << exe << ": " << std::strerror(rc) << "\n";
        return false;
    }
    job.fd = fds[0];
    return true;
}

// Reads to the end before waiting, because a child blocked on a full pipe would never exit. The
// data folder goes only once the child has been reaped.
void Drain(Job& job) {
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(job.fd, buffer, sizeof buffer)) > 0)
        job.out.append(buffer, size_t(n));
    ::close(job.fd);
    job.fd = -1;
    ::waitpid(job.pid, &job.status, 0);
    std::error_code ec;
    std::filesystem::remove_all(job.data, ec);
    Parse(job);
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe, resources, budget;
    int jobs = Cores();
    CLI::App app{"Proves with the playtest bot that every shipped level can be won."};
    app.add_option("--arcblade", exe, "The game's executable")->required();
    app.add_option("--resources", resources, "Folder of authored data")->required();
    app.add_option("--jobs", jobs, "Levels played at once")->check(CLI::Range(1, 256));
    app.add_option("--budget", budget, "The bot's budget, C or C,L (see --autoplay-budget)");
    CLI11_PARSE(app, argc, argv);

    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::AssetDatabase::Global().SetRoot(resources);
    arcblade::GameSession::RegisterTypes();
    const QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
    if (!config) {
        std::cerr << "prove_levels: " << resources << " has no GameConfig\n";
        return 2;
    }
    // The running list holds pointers into this vector, so it must be complete before the first
    // job starts.
    std::vector<Job> all;
    if (config->Levels.TutorialLevel.Get()) all.push_back(MakeJob(-1));
    for (int i = 0; i < int(config->Levels.Levels.size()); ++i)
        all.push_back(MakeJob(i));

    // The processors are shared out between the levels played at once.
    const int cores = Cores();
    jobs = std::min<int>(jobs, int(all.size()));
    // With 16 processors and 5 levels at once, each bot gets 3 workers. The inner max avoids
    // dividing by zero when there are no levels, the outer one gives each bot at least one worker.
    const int workers = std::max(1, cores / std::max(1, jobs));
    std::vector<std::string> common = {
        "--resources", resources, "--log-level",        "error",
        "--seed",      "1",       "--autoplay-workers", std::to_string(workers)};
    if (!budget.empty()) common.insert(common.end(), {"--autoplay-budget", budget});

    const auto start = std::chrono::steady_clock::now();
    size_t next = 0, done = 0;
    std::vector<Job*> running;
    // Fills the free slots, waits for output from any child, then takes one chunk from each that
    // is ready. A job that fails to start counts as done at once, or the loop would never reach
    // its total.
    while (done < all.size()) {
        while (next < all.size() && int(running.size()) < jobs) {
            Job& job = all[next++];
            if (Start(job, exe, common))
                running.push_back(&job);
            else
                ++done;
        }
        // Nothing is left to wait for here, and polling an empty set without a timeout would block
        // forever.
        if (running.empty()) break;
        // Rebuilt on each pass so that fds[i] and running[i] refer to the same job.
        std::vector<pollfd> fds;
        for (Job* j : running)
            fds.push_back({j->fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), -1);
        // Goes backwards because erasing an entry shifts those after it: dropping index 2 leaves 0
        // and 1 still matched with their pollfds.
        for (size_t i = fds.size(); i-- > 0;) {
            // A hangup can arrive with output still in the pipe, so it leads to a read rather than
            // straight to the end of the job.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            ssize_t n = ::read(running[i]->fd, buffer, sizeof buffer);
            if (n > 0) {
                running[i]->out.append(buffer, size_t(n));
                continue;
            }
            // Zero means the child closed its output. Drain then blocks until it has exited.
            Drain(*running[i]);
            // Only the pointer goes; the job itself stays in the full list for the table.
            running.erase(running.begin() + long(i));
            ++done;
        }
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    bool allWon = true;
    std::printf("%-10s %-5s %-9s %-11s %s\n", "level", "won", "launches", "difficulty", "seconds");
    // Rows follow the level list, whatever order the jobs finished in.
    for (const Job& job : all) {
        // Stored levels count from 0 and are shown from 1, so level 0 prints as "1".
        const std::string name = job.level < 0 ? "tutorial" : std::to_string(job.level + 1);
        std::string won = job.won ? "yes" : "no";
        allWon = allWon && job.won;
        std::printf("%-10s %-5s %-9s %-11s %s", name.c_str(), won.c_str(), job.launches.c_str(),
                    job.difficulty.c_str(), job.wall.c_str());
        // A child that was killed by a signal or never started has no exit code and shows -1.
        if (!job.reported)
            std::printf("  (no outcome: exit status %d)",
                        WIFEXITED(job.status) ? WEXITSTATUS(job.status) : -1);
        else if (!job.won)
            std::printf("  (%s)", job.reason.c_str());
        std::printf("\n");
    }
    std::printf("prove-levels: %zu levels, %s, wall %.1f s\n", all.size(),
                allWon ? "all won" : "NOT all won", wall);
    return allWon ? 0 : 1;
}
