/*
 * Registers the loader for "AnimationCurve" documents, which fills a new asset through the shared
 * curve reader.
 */
#include "platform/anim/animation_curve_asset.h"

#include "platform/assets/asset_database.h"

namespace engine {

void RegisterAnimationCurveAsset(AssetDatabase& database) {
    database.RegisterType<AnimationCurveAsset>(
        "AnimationCurve", [](const Json& doc, ReadContext& ctx) -> std::shared_ptr<Asset> {
            auto asset = std::make_shared<AnimationCurveAsset>();
            // "type" is reserved because the reader rejects members it doesn't know.
            if (!ReadAnimationCurve(doc, asset->curve, ctx, {"type"})) return nullptr;
            return asset;
        });
}

}  // namespace engine
