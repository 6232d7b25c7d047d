#include "framework/config/config_check.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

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

// The drag's scale factors: a value past these turns a finger's few pixels
// into an aim of no finite size (found by setting 1e38).
void CheckScale(std::string& problems, const char* field, float value, float max) {
    if (std::isfinite(value) && std::fabs(value) <= max) return;
    problems += fmt::format("\n  GameConfig: at /Input/{}: expected a number from {} to {}, got {}",
                            field, -max, max, value);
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
    const InputVariablesEditor& input = config->Input;
    CheckScale(problems, "DragSensitivity/0", input.DragSensitivity.x, 1000);
    CheckScale(problems, "DragSensitivity/1", input.DragSensitivity.y, 1000);
    if (!(input.DragReferenceWidth >= 0 && input.DragReferenceWidth <= 100000))
        problems += fmt::format(
            "\n  GameConfig: at /Input/DragReferenceWidth: expected a number from 0 to 100000, got "
            "{}",
            input.DragReferenceWidth);
    if (!problems.empty()) return "the configuration cannot be used:" + problems;
    return {};
}

}  // namespace QuillfenSDK
