#pragma once
// Material: a shared surface description. Everything that uses a material
// holds the one loaded instance (AssetRef<Material>), so recolouring it is
// seen by every object that uses it. Drawing reads it later.
//
// File: {"type": "Material", "mainColor": [r, g, b, a]}

#include "platform/assets/asset.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace engine {

class AssetDatabase;

class Material : public Asset {
  public:
    const Color& MainColor() const { return m_MainColor; }
    void SetMainColor(const Color& color) { m_MainColor = color; }

    static void Fields(FieldTable<Material>& t) { t.Field("mainColor", &Material::m_MainColor); }

  private:
    Color m_MainColor{1, 1, 1, 1};
};

void RegisterMaterialAsset(AssetDatabase& database);

}  // namespace engine
