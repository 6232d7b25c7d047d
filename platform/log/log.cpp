/*
 * Sends log lines to stderr through spdlog and copies them to live LogCapture objects. All calls
 * share the single LogState behind State(): Log reads and sets its level, and captures add and
 * remove themselves from its list. Nothing here locks, so logging and captures belong on one
 * thread.
 */
#include "platform/log/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine {
namespace {

struct LogState {
    std::shared_ptr<spdlog::logger> logger;
    LogLevel level = LogLevel::Info;
    std::vector<LogCapture*> captures;

    LogState() {
        logger = spdlog::stderr_color_st("engine");
        logger->set_pattern("[%L] %v");
        // spdlog lets everything through, so Write alone decides what is printed.
        logger->set_level(spdlog::level::trace);
    }
};

// Built on first use, so logging also works from the constructors of global objects.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Captures come before the level test, so they also record lines that are not printed.
    for (LogCapture* c : s.captures)
        c->m_Lines.push_back({level, std::string(text)});
    // The text is passed as an argument, so braces in it are not read as a format. The second test
    // matters because Off, as the highest value, would pass any threshold.
    if (level >= s.level && level != LogLevel::Off) s.logger->log(ToSpd(level), "{}", text);
}

void Log::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Log::Level() {
    return State().level;
}

// Matching is exact and case-sensitive; `out` is untouched on failure.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug},  {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
        {"warn", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (auto& [name, level] : kNames) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

LogCapture::LogCapture() {
    State().captures.push_back(this);
}
LogCapture::~LogCapture() {
    // Write follows these pointers, so a capture must leave the list before it dies.
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& l : m_Lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(m_Lines.begin(), m_Lines.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    });
}

size_t LogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(std::count_if(m_Lines.begin(), m_Lines.end(),
                                             [&](const LogLine& l) { return l.level == level; }));
}

}  // namespace engine
