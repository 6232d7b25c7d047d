#include "platform/ui/font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_event_system.h"

namespace engine {

namespace {

using Range = CodepointRange;
// The code points baked into every atlas, in glyph order.
constexpr Range kRanges[] = {
    {32, 95},     // printable ASCII
    {160, 96},    // Latin-1
    {0x2013, 2},  // en and em dash
    {0x2018, 2},  // single quotes
    {0x201C, 2},  // double quotes
    {0x2022, 1},  // bullet
    {0x2026, 1},  // ellipsis
    {0x20AC, 1},  // euro
};

int GlyphIndex(uint32_t cp) {
    int base = 0;
    for (const Range& r : kRanges) {
        if (cp >= r.first && cp < r.first + r.count) return base + int(cp - r.first);
        base += int(r.count);
    }
    return -1;
}

constexpr std::streamoff kMaxFontBytes = std::streamoff(64) << 20;

constexpr const char* kDefaultFace[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// The places Debian and other systems keep TrueType fonts; the environment
// may name another first.
std::vector<std::filesystem::path> FontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* dir = std::getenv("ENGINE_FONT_DIR"); dir && *dir) folders.emplace_back(dir);
    for (const char* dir :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
          "/usr/local/share/fonts", "/usr/share/fonts/truetype", "/usr/share/fonts"})
        folders.emplace_back(dir);
    return folders;
}

std::optional<std::filesystem::path> FindInFolder(const std::filesystem::path& folder,
                                                  const std::string& file) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / file, ec)) return folder / file;
    // One level of subfolders (fonts are usually filed by family).
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_directory(ec) && std::filesystem::is_regular_file(it->path() / file, ec))
            return it->path() / file;
    }
    return std::nullopt;
}

// One read of the whole file; fonts are a few hundred kilobytes.
bool ReadWhole(const std::filesystem::path& file, std::vector<unsigned char>& out,
               std::string& why) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size < 0 || size > kMaxFontBytes) {
        why = size < 0 ? "cannot be read"
                       : "larger than " + std::to_string(kMaxFontBytes >> 20) +
                             " MiB, not a font the game uses";
        return false;
    }
    out.resize(size_t(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(out.data()), size)) {
        why = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

std::span<const CodepointRange> AtlasCodepoints() {
    return kRanges;
}

uint32_t NextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c >> 5) == 0x6) {
        extra = 1, cp = c & 0x1Fu;
    } else if ((c >> 4) == 0xE) {
        extra = 2, cp = c & 0x0Fu;
    } else if ((c >> 3) == 0x1E) {
        extra = 3, cp = c & 0x07u;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    i += extra + 1;
    return cp;
}

const Glyph& FontAtlas::Find(uint32_t cp) const {
    int index = GlyphIndex(cp);
    if (index < 0) index = GlyphIndex('?');
    return m_Glyphs[size_t(index)];
}

TextureId FontAtlas::Texture() {
    Renderer* r = Renderer::Current();
    if (!r) return {};
    // Another renderer has not got it; a destroyed texture's id names nothing.
    if (r->Id() != m_UploadedTo || !r->Textures().Info(m_Texture).width) {
        m_Texture = r->Textures().Create(m_Width, m_Height, TextureFormat::R8, m_Pixels.data());
        m_UploadedTo = r->Id();
    }
    return m_Texture;
}

float FontAtlas::MeasureWidth(std::string_view text) const {
    float widest = 0, line = 0;
    for (size_t i = 0; i < text.size();) {
        const uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, line);
            line = 0;
            continue;
        }
        line += Find(cp).advance;
    }
    return std::max(widest, line);
}

struct FontCache::Face {
    bool ok = false;
    Face* fallback = nullptr;  // the face drawn instead of a damaged one
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::vector<std::unique_ptr<FontAtlas>> atlases;
};

FontCache::FontCache() = default;
FontCache::~FontCache() = default;

FontCache& FontCache::Current() {
    if (UiEventSystem* ui = UiEventSystem::Current()) return ui->Fonts();
    static FontCache fallback;
    return fallback;
}

std::optional<std::filesystem::path> FontCache::Resolve(const std::string& font, bool bold,
                                                        std::string* why) {
    const std::string name = font.empty() ? kDefaultFace[bold ? 1 : 0] : font;
    AssetDatabase& db = AssetDatabase::Global();
    // A path is authored data like any other: inside the resources folder
    // (absolute ones are refused there, with the reason).
    if (name.find('/') != std::string::npos || std::filesystem::path(name).is_absolute()) {
        std::string reason;
        if (auto file = db.Resolve(name, &reason)) return file;
        if (why) *why = reason;
        return std::nullopt;
    }
    // A bare file name: the game's own fonts/ first, then the system's faces.
    if (!db.Root().empty()) {
        if (auto file = db.Resolve("fonts/" + name, nullptr)) return file;
    }
    for (const auto& folder : FontFolders())
        if (auto file = FindInFolder(folder, name)) return file;
    if (why)
        *why = font.empty() ? "the default font was not found in the system's font folders "
                              "(install the fonts-dejavu-core package)"
                            : "not in the resources folder's fonts/ nor the system's font "
                              "folders";
    return std::nullopt;
}

FontCache::Face* FontCache::FindFace(const std::string& font, bool bold) {
    auto& faces = m_Faces[bold ? 1 : 0];
    auto it = faces.find(font);
    if (it != faces.end()) return it->second.get();
    auto face = std::make_unique<Face>();
    const std::string shown = font.empty() ? kDefaultFace[bold ? 1 : 0] : font;
    std::string why;
    bool damaged = false;
    if (auto file = Resolve(font, bold, &why)) {
        if (ReadWhole(*file, face->data, why)) {
            if (CheckFont(face->data, kRanges, why)) {
                const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
                face->ok = offset >= 0 && stbtt_InitFont(&face->info, face->data.data(), offset);
                if (!face->ok) why = "not a readable TrueType font";
            }
            damaged = !face->ok;
        }
    }
    if (!face->ok) {
        face->data.clear();
        // A damaged face is swapped for the default one, so its texts still
        // show; a missing one draws nothing, as its name says nothing usable.
        if (damaged && !font.empty()) {
            Log::Error("Font '{}': damaged ({}); its texts use the default face", shown, why);
            face->fallback = FindFace("", bold);
        } else {
            Log::Error("Font '{}': {}; texts using it are not drawn", shown, why);
        }
    }
    return faces.emplace(font, std::move(face)).first->second.get();
}

FontAtlas* FontCache::Get(const std::string& font, bool bold, int pixelSize) {
    Face* face = FindFace(font, bold);
    if (face->fallback) face = face->fallback;
    if (!face->ok) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    for (auto& a : face->atlases)
        if (a->m_PixelSize == pixelSize) return a.get();
    std::unique_ptr<FontAtlas> atlas = Bake(face->info, face->data.data(), pixelSize,
                                            font.empty() ? kDefaultFace[bold ? 1 : 0] : font);
    if (!atlas) return nullptr;
    face->atlases.push_back(std::move(atlas));
    return face->atlases.back().get();
}

std::unique_ptr<FontAtlas> FontCache::BakeFromBytes(std::span<const uint8_t> bytes, int pixelSize,
                                                    std::string& why) {
    if (!CheckFont(bytes, kRanges, why)) return nullptr;
    stbtt_fontinfo info{};
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        why = "not a readable TrueType font";
        return nullptr;
    }
    return Bake(info, bytes.data(), std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize),
                "in memory");
}

std::unique_ptr<FontAtlas> FontCache::Bake(const stbtt_fontinfo& info, const unsigned char* data,
                                           int pixelSize, const std::string& shown) {
    int total = 0;
    for (const Range& r : kRanges)
        total += int(r.count);
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(total));
    std::vector<stbtt_pack_range> ranges;
    int offset = 0;
    for (const Range& r : kRanges) {
        stbtt_pack_range pr{};
        pr.font_size = float(pixelSize);
        pr.first_unicode_codepoint_in_range = int(r.first);
        pr.num_chars = int(r.count);
        pr.chardata_for_range = packed.data() + offset;
        ranges.push_back(pr);
        offset += int(r.count);
    }
    // Start from an estimate of the area and grow until everything fits.
    const float area = float(total) * float(pixelSize + 2) * float(pixelSize + 2) * 0.75f;
    int side = 64;
    while (float(side) * float(side) < area)
        side *= 2;
    auto atlas = std::make_unique<FontAtlas>();
    for (int height = side; height <= 8192; height *= 2) {
        atlas->m_Pixels.assign(size_t(side) * size_t(height), 0);
        stbtt_pack_context pc;
        if (!stbtt_PackBegin(&pc, atlas->m_Pixels.data(), side, height, 0, 1, nullptr)) break;
        // One range at a time: the packer copies a code point the font
        // lacks from the first such one it drew, by its place in the range
        // being packed, and with several ranges in one call that place may
        // lie in another, shorter range (a read past it, and a wrong glyph).
        int ok = 1;
        for (stbtt_pack_range& range : ranges)
            ok &= stbtt_PackFontRanges(&pc, data, 0, &range, 1);
        stbtt_PackEnd(&pc);
        if (ok) {
            atlas->m_Width = side;
            atlas->m_Height = height;
            break;
        }
    }
    if (atlas->m_Width == 0) {
        Log::Error("Font '{}': glyphs at {} pixels do not fit an atlas", shown, pixelSize);
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, float(pixelSize));
    atlas->m_PixelSize = pixelSize;
    atlas->m_Ascent = float(ascent) * scale;
    atlas->m_Descent = float(descent) * scale;
    atlas->m_LineGap = float(gap) * scale;
    const float w = float(atlas->m_Width), h = float(atlas->m_Height);
    atlas->m_Glyphs.resize(size_t(total));
    for (int i = 0; i < total; ++i) {
        const stbtt_packedchar& p = packed[size_t(i)];
        Glyph& g = atlas->m_Glyphs[size_t(i)];
        g.x0 = p.xoff;
        g.x1 = p.xoff2;
        g.y0 = -p.yoff2;  // stb's y grows downwards
        g.y1 = -p.yoff;
        g.u0 = float(p.x0) / w;
        g.u1 = float(p.x1) / w;
        g.v0 = 1.0f - float(p.y1) / h;  // texture rows run top down, uv from the bottom
        g.v1 = 1.0f - float(p.y0) / h;
        g.advance = p.xadvance;
    }
    return atlas;
}

}  // namespace engine
