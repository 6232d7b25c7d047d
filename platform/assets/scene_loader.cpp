/*
 * Loads the file through the database, copies its objects into the scene and runs their start
 * handlers; a failed load leaves the scene untouched.
 */
#include "platform/assets/scene_loader.h"

#include "platform/assets/asset_database.h"
#include "platform/assets/template_asset.h"

namespace engine {

bool LoadScene(AssetDatabase& database, std::string_view path, Scene& scene) {
    std::shared_ptr<TemplateAsset> scenes = database.Load<TemplateAsset>(path);
    if (!scenes) return false;
    scenes->InstantiateAll(scene);
    scene.RunStarts();
    return true;
}

}  // namespace engine
