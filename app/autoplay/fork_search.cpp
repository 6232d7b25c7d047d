#include "app/autoplay/fork_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "app/autoplay/die_with_parent.h"
#include "app/autoplay/pipe_io.h"
#include "framework/storage/storage_manager.h"
#include "platform/storage/settings_store.h"

namespace arcblade::autoplay {
namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1;
    size_t index = 0;
};

// The highest descriptor open in this process (asked before forking, where
// reading a folder may allocate).
int HighestOpenDescriptor() {
    int highest = 2;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (const dirent* entry = ::readdir(dir))
            highest = std::max(highest, std::atoi(entry->d_name));
        ::closedir(dir);
        return highest;
    }
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0)
        return int(std::min<rlim_t>(limit.rlim_cur, 65536));
    return 1024;
}

// Every inherited descriptor up to `highest` but `keep` now points at the
// null device, so nothing the child does reaches a file, a terminal or a
// device of the parent's. No allocation happens here: the child's memory
// stays as the parent's was.
void Quieten(int keep, int highest) {
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null < 0) return;
    for (int fd = 0; fd <= highest; ++fd) {
        if (fd == keep || fd == null) continue;
        if (::fcntl(fd, F_GETFD) != -1) ::dup2(null, fd);
    }
}

[[noreturn]] void RunChild(BotWorld& world, const Launch& launch, int fd, int highest,
                           engine::SettingsStore* store) {
    Quieten(fd, std::max(highest, fd));
    if (store) StorageManagerBase::UseStore(store);
    world.SetFrameLimit(-1);
    const LaunchResult result = PlayLaunch(world, launch);
    WriteAll(fd, &result, sizeof result);
    // No destructor, no exit handler: they belong to the parent's files.
    ::_exit(0);
}

bool Start(BotWorld& world, const Launch& launch, size_t index, int highest,
           engine::SettingsStore* store, Child& child) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (pid == 0) {
        DieWithParent(parent);
        ::close(fds[0]);
        RunChild(world, launch, fds[1], highest, store);
    }
    ::close(fds[1]);
    child = {pid, fds[0], index};
    return true;
}

LaunchResult Finish(const Child& child) {
    LaunchResult result;
    if (!ReadAll(child.fd, &result, sizeof result)) result = LaunchResult{};
    ::close(child.fd);
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!result.valid)
        std::fprintf(stderr, "autoplay: the simulation of launch %zu ended without a result (%s)\n",
                     child.index, WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "no report");
    return result;
}

}  // namespace

int AvailableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<LaunchResult> TryLaunches(BotWorld& world, const std::vector<Launch>& launches,
                                      const SearchOptions& options) {
    std::vector<LaunchResult> results(launches.size());
    // The copy the children play on; the parent keeps it until they are all done.
    std::unique_ptr<engine::SettingsStore> store = StorageManagerBase::Store().MemoryCopy();
    const size_t workers = size_t(std::max(1, options.workers));
    // Children's pipes come and go above it; each child quietens up to its own too.
    const int highest = HighestOpenDescriptor() + int(workers) * 2 + 2;
    std::vector<Child> running;
    size_t next = 0;
    bool won = false;
    while (next < launches.size() || !running.empty()) {
        while (!won && next < launches.size() && running.size() < workers) {
            Child child;
            if (!Start(world, launches[next], next, highest, store.get(), child)) {
                std::fprintf(stderr, "autoplay: can't start a simulation (%s)\n",
                             std::strerror(errno));
                next = launches.size();
                break;
            }
            running.push_back(child);
            ++next;
        }
        if (running.empty()) break;
        std::vector<pollfd> fds;
        for (const Child& c : running)
            fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0 && errno != EINTR) break;
        for (size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const Child child = running[i];
            running.erase(running.begin() + long(i));
            results[child.index] = Finish(child);
            if (options.stopAtWin && results[child.index].won) won = true;
        }
    }
    return results;
}

int BestOf(const std::vector<LaunchResult>& results) {
    int best = -1;
    for (size_t i = 0; i < results.size(); ++i)
        if (results[i].valid && (best < 0 || Better(results[i], results[size_t(best)])))
            best = int(i);
    return best;
}

}  // namespace arcblade::autoplay
