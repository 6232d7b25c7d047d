#include "platform/assets/material.h"

#include "platform/assets/asset_database.h"

namespace engine {

void RegisterMaterialAsset(AssetDatabase& database) {
    database.RegisterRecordType<Material>("Material");
}

}  // namespace engine
