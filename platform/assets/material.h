#pragma once
// Material: a shared surface description. Everything that uses a material
// holds the one loaded instance (AssetRef<Material>), so recolouring it is
// seen by every object that uses it; a renderer that wants a colour of its
// own takes a copy (MeshRenderer::MutableMaterial). Drawing reads it later.
//
// File: {"type": "Material",
//        "shader": "lit",             a built-in shader ("lit", "unlit",
//                                     "sprite", "greyscale", ...) or a shader
//                                     file in the resources folder
//        "mainColor": [r, g, b, a],
//        "texture": "textures/x.png", optional; sampled times the colour
//        "textureOffset": [u, v], "textureScale": [u, v],
//        "floats": [{"name": "_Glossiness", "value": 0.5}, ...]}

#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"
#include "platform/assets/field_table.h"
#include "platform/math/math.h"

namespace engine {

class AssetDatabase;

struct MaterialFloat {
    std::string name;
    float value = 0;
    static void Fields(FieldTable<MaterialFloat>& t) {
        t.Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
    }
};

class Material : public Asset {
  public:
    // The colour property that tweens and scripts name ("_Color").
    static constexpr std::string_view kColorProperty = "_Color";

    const Color& MainColor() const { return m_MainColor; }
    void SetMainColor(const Color& color) { m_MainColor = color; }
    // Colours by property name: "_Color" is the main colour; others are
    // not kept (false).
    bool SetColor(std::string_view name, const Color& color);
    Color GetColor(std::string_view name) const;

    const std::string& Shader() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }

    // Float properties by name; an unknown name reads `fallback`.
    float GetFloat(std::string_view name, float fallback = 0) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;
    const std::vector<MaterialFloat>& Floats() const { return m_Floats; }

    const std::string& TexturePath() const { return m_Texture; }
    void SetTexturePath(std::string path) { m_Texture = std::move(path); }
    const Vector2& TextureOffset() const { return m_TextureOffset; }
    void SetTextureOffset(const Vector2& offset) { m_TextureOffset = offset; }
    const Vector2& TextureScale() const { return m_TextureScale; }
    void SetTextureScale(const Vector2& scale) { m_TextureScale = scale; }

    static void Fields(FieldTable<Material>& t) {
        t.Field("shader", &Material::m_Shader)
            .Field("mainColor", &Material::m_MainColor)
            .Field("texture", &Material::m_Texture)
            .Field("textureOffset", &Material::m_TextureOffset)
            .Field("textureScale", &Material::m_TextureScale)
            .Field("floats", &Material::m_Floats);
    }

  private:
    std::string m_Shader = "lit";
    Color m_MainColor{1, 1, 1, 1};
    std::string m_Texture;
    Vector2 m_TextureOffset{0, 0};
    Vector2 m_TextureScale{1, 1};
    std::vector<MaterialFloat> m_Floats;
};

void RegisterMaterialAsset(AssetDatabase& database);

}  // namespace engine
