/*
 * Finds material properties by name: the colour is compared with one constant, and floats are
 * searched front to back, so the first entry with a name is the one used.
 */
#include "platform/assets/material.h"

#include "platform/assets/asset_database.h"

namespace engine {

bool Material::SetColor(std::string_view name, const Color& color) {
    // Any other name leaves the colour untouched; GetColor answers such a name with transparent
    // black.
    if (name != kColorProperty) return false;
    m_MainColor = color;
    return true;
}

Color Material::GetColor(std::string_view name) const {
    return name == kColorProperty ? m_MainColor : Color(0, 0, 0, 0);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    for (const MaterialFloat& f : m_Floats)
        if (f.name == name) return f.value;
    return fallback;
}

void Material::SetFloat(std::string_view name, float value) {
    for (MaterialFloat& f : m_Floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    // Reached only when no entry matched, so setting a value never adds a second entry for a name.
    m_Floats.push_back({std::string(name), value});
}

bool Material::HasFloat(std::string_view name) const {
    for (const MaterialFloat& f : m_Floats)
        if (f.name == name) return true;
    return false;
}

void RegisterMaterialAsset(AssetDatabase& database) {
    database.RegisterRecordType<Material>("Material");
}

}  // namespace engine
