#pragma once
// Fonts: TrueType files read with stb_truetype, each baked into a one-channel
// glyph atlas once per pixel size and kept for the whole run.
//
// A font is named by a path inside the resources folder ("fonts/Title.ttf";
// absolute paths and paths leading out are refused like any authored path),
// or a bare file name looked up in the resources folder's fonts/, then the
// system's font folders (ENGINE_FONT_DIR first); an empty name is the default
// face, DejaVu Sans (or its bold), from the installed font package. A name
// that finds no font is reported once, as one error line, and texts using it
// draw nothing. A font file that is damaged (cut short, overwritten; see
// font_check.h) is reported once too and its texts use the default face.
//
// Atlases hold printable ASCII, Latin-1 and a few typographic signs (quotes,
// dashes, ellipsis, euro); anything else shows as '?'.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/texture.h"
#include "platform/ui/font_check.h"

struct stbtt_fontinfo;

namespace engine {

class Renderer;

struct Glyph {
    // Quad relative to the pen on the baseline, in baked pixels, y up.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    float advance = 0;
};

class FontAtlas {
  public:
    int PixelSize() const { return m_PixelSize; }
    // Baked pixels; the descent is negative.
    float Ascent() const { return m_Ascent; }
    float Descent() const { return m_Descent; }
    float LineGap() const { return m_LineGap; }
    // The glyph of a code point ('?' for one the atlas lacks).
    const Glyph& Find(uint32_t codepoint) const;
    // The texture on the current renderer (uploaded on first use, again
    // after the renderer changed); none without a renderer.
    TextureId Texture();
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    // Width of the widest line of UTF-8 text, in baked pixels.
    float MeasureWidth(std::string_view utf8) const;

  private:
    friend class FontCache;
    int m_PixelSize = 0;
    float m_Ascent = 0, m_Descent = 0, m_LineGap = 0;
    int m_Width = 0, m_Height = 0;
    std::vector<uint8_t> m_Pixels;
    std::vector<Glyph> m_Glyphs;  // by range, see font.cpp
    TextureId m_Texture;
    uint64_t m_UploadedTo = 0;  // Renderer::Id()
};

// The code points every atlas holds, in glyph order.
std::span<const CodepointRange> AtlasCodepoints();

// Decodes one code point from UTF-8 at `i`, advancing it; malformed bytes
// give U+FFFD and advance by one.
uint32_t NextCodepoint(std::string_view text, size_t& i);

class FontCache {
  public:
    FontCache();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The interface system's cache; without one, a process-wide cache (font
    // files and glyphs are the same for everyone).
    static FontCache& Current();

    // The atlas of a font at a pixel size (clamped to 4..96; texts larger
    // than that scale the 96 pixel glyphs up). Null when the font is missing.
    FontAtlas* Get(const std::string& font, bool bold, int pixelSize);

    // Where a font name leads, or nothing (with the reason).
    static std::optional<std::filesystem::path> Resolve(const std::string& font, bool bold,
                                                        std::string* why);

    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 96;

    // Checks and bakes a face held in memory, outside any cache (how the
    // font fuzzer drives the same path a font file takes); null with the
    // reason in `why`.
    static std::unique_ptr<FontAtlas> BakeFromBytes(std::span<const uint8_t> bytes, int pixelSize,
                                                    std::string& why);

  private:
    struct Face;
    Face* FindFace(const std::string& font, bool bold);
    static std::unique_ptr<FontAtlas> Bake(const stbtt_fontinfo& info, const unsigned char* data,
                                           int pixelSize, const std::string& shown);
    std::unordered_map<std::string, std::unique_ptr<Face>> m_Faces[2];
};

}  // namespace engine
