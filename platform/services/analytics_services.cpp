/*
 * Turns each analytics call into one Append on the shared ServiceLog, under a service name and
 * with its arguments as JSON. The level events all pass through Level, so they carry the same two
 * fields and differ only in the call name. Progression and ad events are logged whether or not
 * Initialize has run.
 */
#include "platform/services/analytics_services.h"

namespace engine {

void PublisherAnalytics::GameStarted() {
    m_Log.Append("publisher", "GameStarted");
}
void PublisherAnalytics::Level(const char* call, int level, int attempt) {
    m_Log.Append("publisher", call, {{"level", level}, {"attempt", attempt}});
}
void PublisherAnalytics::LevelStart(int level, int attempt) {
    Level("LevelStart", level, attempt);
}
void PublisherAnalytics::LevelRestart(int level, int attempt) {
    Level("LevelRestart", level, attempt);
}
void PublisherAnalytics::LevelFail(int level, int attempt) {
    Level("LevelFail", level, attempt);
}
void PublisherAnalytics::LevelComplete(int level, int attempt) {
    Level("LevelComplete", level, attempt);
}

void ProgressionAnalytics::Initialize() {
    m_Initialized = true;
    m_Log.Append("progression", "Initialize");
}
// The status is logged as its number, so Complete appears as 2.
void ProgressionAnalytics::Progression(ProgressionStatus status, const std::string& name) {
    m_Log.Append("progression", "Progression", {{"status", int(status)}, {"name", name}});
}
void ProgressionAnalytics::Ad(AdAction action, AdType type, const std::string& provider,
                              const std::string& placement) {
    m_Log.Append("progression", "Ad",
                 {{"action", int(action)},
                  {"type", int(type)},
                  {"provider", provider},
                  {"placement", placement}});
}
// Logged under the same call name as the overload without an error; only the extra noAdReason
// field tells them apart, and NoFill gives 3 there.
void ProgressionAnalytics::Ad(AdAction action, AdType type, const std::string& provider,
                              const std::string& placement, AdError error) {
    m_Log.Append("progression", "Ad",
                 {{"action", int(action)},
                  {"type", int(type)},
                  {"provider", provider},
                  {"placement", placement},
                  {"noAdReason", int(error)}});
}

}  // namespace engine
