#pragma once
// The engine log: information, warning, error and debug lines over spdlog.
// Tests read what was written through LogCapture.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Write(LogLevel level, std::string_view text);

    template <typename... A>
    static void Info(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(args)...));
    }
    template <typename... A>
    static void Warning(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(args)...));
    }
    template <typename... A>
    static void Error(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(args)...));
    }
    template <typename... A>
    static void Debug(fmt::format_string<A...> f, A&&... args) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(args)...));
    }

    // Lines below this level are not printed (they still reach captures).
    static void SetLevel(LogLevel level);
    static LogLevel Level();
    // Parses "debug", "info", "warning", "error", "off"; false when unknown.
    static bool ParseLevel(std::string_view text, LogLevel& out);
};

// Records every line written while it lives (nested captures all record).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return m_Lines; }
    // Lines of one level, in order.
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { m_Lines.clear(); }

  private:
    friend class Log;
    std::vector<LogLine> m_Lines;
};

}  // namespace engine
