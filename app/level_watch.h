#pragma once
// LevelWatch: `arcblade --watch`. While the game runs it looks at the
// authored data on disk (the configuration assets at the top of the
// resources folder and every file under levels/, prefabs/ and materials/)
// and, when one changes, reloads it and restarts the current level with
// the change, straight into play. A file that does not load is reported by
// the loader's one error line (file, place, what was expected) and
// everything stays as it was: the level keeps running on the old data.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace arcblade {

class GameSession;

class LevelWatch {
  public:
    // Real seconds between two looks at the files.
    static constexpr double kInterval = 0.5;

    LevelWatch(GameSession& game, std::filesystem::path resources);
    LevelWatch(const LevelWatch&) = delete;
    LevelWatch& operator=(const LevelWatch&) = delete;
    ~LevelWatch();

    // Looks now. True when a change was taken and the level restarted.
    bool CheckNow();

  private:
    using Stamps = std::map<std::filesystem::path, std::filesystem::file_time_type>;
    Stamps Scan() const;
    void Restart(const std::vector<std::string>& changed);

    GameSession& m_Game;
    std::filesystem::path m_Resources;
    Stamps m_Stamps;
    unsigned m_Hook = 0;
    unsigned m_StartHook = 0;
    double m_LastLook = -1;
    bool m_StartNext = false;
};

}  // namespace arcblade
