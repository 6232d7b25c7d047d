#pragma once
// ServiceLog: the local stand-in for every outside service. Each call is one
// JSON line {"time", "service", "call", "arguments"} appended to a file (normally
// analytics.jsonl in the data folder).
//
// Each line goes to the file in one write on a file opened for appending,
// so a crash loses at most the line being written. A file whose last line
// was cut short by such a crash gets a line break first, so the next line
// stays readable. A file that can't be written is reported once; the calls
// then go to the debug log only and play goes on.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ServiceLog {
  public:
    // An empty path keeps no file (settings in memory): calls reach the
    // debug log only.
    explicit ServiceLog(std::filesystem::path file);
    ~ServiceLog();
    ServiceLog(const ServiceLog&) = delete;
    ServiceLog& operator=(const ServiceLog&) = delete;

    void Append(std::string_view service, std::string_view call,
                const nlohmann::json& args = nlohmann::json::object());

    const std::filesystem::path& File() const { return m_File; }
    // Lines written since this log was made.
    long long LinesWritten() const { return m_Lines; }

  private:
    bool Open();
    bool WriteAll(const std::string& text);

    std::filesystem::path m_File;
    int m_Fd = -1;
    bool m_Failed = false;
    long long m_Lines = 0;
    std::string m_Scratch;
};

// A secret in a service call's arguments: whether it was set and how long it
// is, never its value.
nlohmann::json RedactedSecret(std::string_view secret);

}  // namespace engine
