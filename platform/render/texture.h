#pragma once
// Textures live in the renderer; everything else holds a TextureId. The GL
// backend uploads pixels; the null backend keeps only sizes, so layout,
// nine-slice and text measurement work the same headless.

#include <cstdint>
#include <string>

namespace engine {

// A slot and its generation (platform/render/texture_slots.h): an id kept
// past its texture's destruction names nothing, never a later texture.
struct TextureId {
    uint32_t value = 0;  // 0: none (draws as plain white)
    explicit operator bool() const { return value != 0; }
    bool operator==(const TextureId&) const = default;
};

enum class TextureFormat : uint8_t { RGBA8, R8 };

struct TextureInfo {
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
};

class TextureStore {
  public:
    virtual ~TextureStore() = default;
    // Pixels are rows from the top of the image down, as image files store
    // them; a uv of (0,0) samples the image's bottom-left corner. `pixels`
    // may be null (contents undefined until Update).
    virtual TextureId Create(int width, int height, TextureFormat format, const uint8_t* pixels,
                             bool filtered = true) = 0;
    // Replaces the whole image (same size and format as created).
    virtual void Update(TextureId id, const uint8_t* pixels) = 0;
    // The id, and the path it was loaded from, name nothing afterwards.
    virtual void Destroy(TextureId id) = 0;
    // Width and height 0 for an unknown or destroyed id.
    virtual TextureInfo Info(TextureId id) const = 0;
    // A PNG inside the resources folder, loaded once per path. A missing or
    // unreadable file logs one error line naming it and returns none.
    virtual TextureId Load(const std::string& resourcePath) = 0;
};

}  // namespace engine
