#include "framework/config/config_check.h"

#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "platform/log/log.h"

namespace QuillfenSDK {

namespace {

// The error lines the loader wrote, gathered so the message names the files.
std::string Errors(const engine::LogCapture& log) {
    std::string out;
    for (const std::string& line : log.Texts(engine::LogLevel::Error))
        out += "\n  " + line;
    return out;
}

}  // namespace

std::string CheckConfiguration() {
    engine::LogCapture log;
    GameConfig* config = GameConfig::Instance();
    GameSettings* settings = GameSettings::Instance();
    if (!config || !settings) return std::string("the configuration cannot be used:") + Errors(log);
    const LevelsVariablesEditor& levels = config->Levels;
    std::string problems;
    if (levels.Levels.empty()) problems += "\n  GameConfig: Levels lists no level templates";
    if (levels.m_ColorSchemes.empty())
        problems += "\n  GameConfig: m_ColorSchemes lists no colour schemes";
    if (!problems.empty()) return "the configuration cannot be used:" + problems;
    return {};
}

}  // namespace QuillfenSDK
