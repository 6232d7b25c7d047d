/*
 * Gives tests throwaway folders, whole-file reading and writing, and a way to run a program and
 * collect what it did. RunProgram forks, sends the child's error output down a pipe and its
 * standard output to a temporary file, drains the pipe until it closes, and only then waits for
 * the exit status and reads the file. Waiting first could hang, with the child blocked on a full
 * pipe. If the pipe or the file cannot be made, the result keeps its default status of -1.
 */
#include "tests/support/test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("arcblade-test-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
        // False means that the name is already taken, so another random number is tried; a real
        // failure throws and ends the loop.
        if (std::filesystem::create_directory(p)) {
            m_Path = p;
            break;
        }
    }
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

std::filesystem::path SourceDir() {
    if (const char* s = std::getenv("ARCBLADE_SOURCE_DIR")) return s;
#ifdef ARCBLADE_SOURCE_DIR_FALLBACK
    return ARCBLADE_SOURCE_DIR_FALLBACK;
#else
    return std::filesystem::current_path();
#endif
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

ProgramRun RunProgram(const std::string& path, std::vector<std::string> args) {
    args.insert(args.begin(), path);
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    // Standard output goes to a file, read after the end: two pipes could
    // each fill while the other is read.
    std::FILE* out = std::tmpfile();
    if (!out) return {};
    pid_t child = fork();
    if (child == 0) {
        dup2(fileno(out), STDOUT_FILENO);
        dup2(pipeFd[1], STDERR_FILENO);
        close(pipeFd[0]);
        close(pipeFd[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent holds this end open, the read loop below would never see the end of the
    // pipe.
    close(pipeFd[1]);
    ProgramRun run;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFd[0], buf, sizeof buf)) > 0;)
        run.err.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::rewind(out);
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, out)) > 0;)
        run.out.append(buf, n);
    std::fclose(out);
    return run;
}

}  // namespace testsupport
