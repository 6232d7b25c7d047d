#pragma once
// LevelPreview: `arcblade --preview FILE.png`. Draws every level of the
// level list (the tutorial first) twice, from straight above its floor and
// through the opening camera of play, side by side with the HUD's level
// caption on both, and writes all of them into one sheet: a row of up to
// four levels per band. Runs in the window (it needs the GL renderer).

#include <filesystem>
#include <string>

namespace engine::gl {
class GlRenderer;
}

namespace arcblade {

class GameSession;

// False with the reason when the sheet can't be made or written.
bool WriteLevelPreview(GameSession& game, engine::gl::GlRenderer& renderer,
                       const std::filesystem::path& file, std::string& error);

}  // namespace arcblade
