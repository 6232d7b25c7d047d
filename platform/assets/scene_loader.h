#pragma once
// Loading the game's scene: a template file whose top-level objects are all
// copied into the live scene as one load. Every creation handler runs first,
// then every enable handler, then, still before the first frame, every start
// handler, so a manager may use another in its creation handler and everyone
// is subscribed before anything starts.

#include <string_view>

namespace engine {

class AssetDatabase;
class Scene;

// False (after the template's error line) when the scene file is missing or bad.
bool LoadScene(AssetDatabase& database, std::string_view path, Scene& scene);

}  // namespace engine
