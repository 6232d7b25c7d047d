#pragma once
// How one pool is filled: a single template or a list of them, and how many
// copies of each to make when the pool is built.

#include <vector>

#include "framework/extensions/scene_object_list.h"
#include "framework/extensions/serialized_dictionary.h"
#include "framework/pool/e_pool_type.h"
#include "platform/assets/asset_ref.h"
#include "platform/assets/template_asset.h"

namespace QuillfenSDK {

struct PoolConfig {
    // More copies than this per template is a slip in the data, not a plan:
    // building them would stall start-up or run out of memory.
    static constexpr int kMaxInitialQuantity = 10000;

    bool UseList = false;
    engine::AssetRef<engine::TemplateAsset> Template;
    std::vector<engine::AssetRef<engine::TemplateAsset>> TemplateList;
    int InitialQuantity = 0;

    static void Fields(engine::FieldTable<PoolConfig>& t) {
        t.Field("UseList", &PoolConfig::UseList)
            .Field("Template", &PoolConfig::Template)
            .Field("TemplateList", &PoolConfig::TemplateList)
            .Field("InitialQuantity", &PoolConfig::InitialQuantity);
    }
};

class DictionaryPoolTypeListPoolConfig : public SerializedDictionary<ePoolType, PoolConfig> {};

}  // namespace QuillfenSDK

class DictionaryPoolTypeListSceneObject : public SerializedDictionary<ePoolType, SceneObjectList> {
};
class DictionaryPoolTypeListTransform
    : public SerializedDictionary<ePoolType, engine::Ref<engine::Transform>> {};
