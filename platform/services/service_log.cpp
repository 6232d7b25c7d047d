#include "platform/services/service_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/log/log.h"

namespace engine {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    long long ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
    return buf;
}

}  // namespace

ServiceLog::ServiceLog(std::filesystem::path file) : m_File(std::move(file)) {}

ServiceLog::~ServiceLog() {
    if (m_Fd >= 0) ::close(m_Fd);
}

bool ServiceLog::Open() {
    if (m_Fd >= 0) return true;
    if (m_Failed || m_File.empty()) return false;
    // O_NOFOLLOW: the log is ours; a link planted in its place is refused.
    // O_NONBLOCK: a pipe in its place would otherwise hold the open until a
    // reader came, for ever; it is opened, seen not to be a file and closed.
    // Owner-only: the lines carry the install id.
    int fd =
        ::open(m_File.c_str(),
               O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Log::Warning(
            "Service log '{}' can't be written ({}); service calls are not kept", m_File.string(),
            fd < 0 ? std::strerror(errno) : "not a regular file (a folder, device or pipe)");
        if (fd >= 0) ::close(fd);
        m_Failed = true;
        return false;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    // A log an earlier build made readable by everyone becomes owner-only too.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, st.st_mode & 0700);
    m_Fd = fd;
    // A line cut short by a crash: end it, so the next line starts clean.
    if (st.st_size > 0) {
        char last = 0;
        if (::pread(fd, &last, 1, st.st_size - 1) == 1 && last != '\n') WriteAll("\n");
    }
    return true;
}

bool ServiceLog::WriteAll(const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(m_Fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void ServiceLog::Append(std::string_view service, std::string_view call,
                        const nlohmann::json& args) {
    // Written in this order, so a person reading the file sees when first.
    using nlohmann::json;
    const auto replace = json::error_handler_t::replace;
    m_Scratch = "{\"time\":" + json(UtcNow()).dump() +
                ",\"service\":" + json(std::string(service)).dump(-1, ' ', false, replace) +
                ",\"call\":" + json(std::string(call)).dump(-1, ' ', false, replace) +
                ",\"arguments\":" + args.dump(-1, ' ', false, replace) + "}";
    Log::Debug("service {}", m_Scratch);
    m_Scratch.push_back('\n');
    if (!Open()) return;
    if (!WriteAll(m_Scratch)) {
        Log::Warning("Service log '{}': a write failed ({}); service calls are not kept",
                     m_File.string(), std::strerror(errno));
        ::close(m_Fd);
        m_Fd = -1;
        m_Failed = true;
        return;
    }
    ++m_Lines;
}

nlohmann::json RedactedSecret(std::string_view secret) {
    if (secret.empty()) return "unset";
    return "set (" + std::to_string(secret.size()) + " characters)";
}

}  // namespace engine
