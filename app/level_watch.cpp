#include "app/level_watch.h"

#include <system_error>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/time/time.h"

namespace fs = std::filesystem;

namespace arcblade {

namespace {

bool IsData(const fs::path& p) {
    return p.extension() == ".json";
}

}  // namespace

LevelWatch::LevelWatch(GameSession& game, fs::path resources)
    : m_Game(game), m_Resources(std::move(resources)), m_Stamps(Scan()) {
    engine::Engine& engine = m_Game.Engine();
    m_Hook = engine.AddHook(engine::FramePhase::FrameEnd, [this] {
        const double now = engine::Time::RealTimeD();
        if (m_LastLook >= 0 && now - m_LastLook < kInterval) return;
        m_LastLook = now;
        CheckNow();
    });
    // The restart loads the level behind the welcome screen; play starts on
    // the next frame, once the level stands.
    m_StartHook = engine.AddHook(engine::FramePhase::Input, [this] {
        if (!m_StartNext) return;
        m_StartNext = false;
        QuillfenSDK::GameManager::Instance()->StartGame();
    });
}

LevelWatch::~LevelWatch() {
    m_Game.Engine().RemoveHook(m_Hook);
    m_Game.Engine().RemoveHook(m_StartHook);
}

LevelWatch::Stamps LevelWatch::Scan() const {
    Stamps stamps;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(m_Resources, ec))
        if (entry.is_regular_file(ec) && IsData(entry.path()))
            stamps[entry.path()] = entry.last_write_time(ec);
    for (const char* folder : {"levels", "prefabs", "materials"}) {
        for (fs::recursive_directory_iterator it(m_Resources / folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->is_regular_file(ec) && IsData(it->path()))
                stamps[it->path()] = it->last_write_time(ec);
        ec.clear();
    }
    return stamps;
}

bool LevelWatch::CheckNow() {
    Stamps now = Scan();
    std::vector<std::string> changed;
    for (const auto& [path, stamp] : now) {
        auto before = m_Stamps.find(path);
        if (before == m_Stamps.end() || before->second != stamp)
            changed.push_back(fs::relative(path, m_Resources).generic_string());
    }
    m_Stamps = std::move(now);
    if (changed.empty()) return false;
    // Each changed file must load before anything is let go; a broken one
    // has said why, and the game goes on with what it had.
    engine::AssetDatabase& assets = engine::AssetDatabase::Global();
    for (const std::string& path : changed)
        if (!assets.Reload(path)) return false;
    Restart(changed);
    return true;
}

void LevelWatch::Restart(const std::vector<std::string>& changed) {
    // Templates hold the assets they name, and configurations the levels
    // they list: everything loads afresh, so the change reaches every use.
    engine::AssetDatabase::Global().Clear();
    QuillfenSDK::GameConfig::ResetInstance();
    QuillfenSDK::GameSettings::ResetInstance();
    engine::Log::Info("watch: {}{} changed; the level restarts", changed.front(),
                      changed.size() > 1 ? " and " + std::to_string(changed.size() - 1) + " more"
                                         : std::string());
    QuillfenSDK::GameManager::Instance()->ResetGame();
    m_StartNext = true;
}

}  // namespace arcblade
