/*
 * Breaks a string into lines and emits a textured quad for each glyph that has an area. Build
 * picks an atlas for the canvas scale, wraps the text into m_Lines, drops lines that do not fit
 * and places the rest by alignment. Atlas measures are in baked pixels; the factor k turns them
 * into interface units. PreferredHeight and LineCount refill the same m_Lines without clipping, so
 * they mark the text dirty afterwards.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/authored_values.h"
#include "platform/ui/canvas.h"

namespace engine {

void Text::OnCreate() {
    Graphic::OnCreate();
    CheckAuthored(*this, "m_FontSize", m_FontSize, 1, 1000, 36, "a size from 1 to 1000");
    CheckAuthored(*this, "m_Alignment", m_Alignment, 0, 8, TextAnchor::UpperLeft,
                  "0 to 8 (upper, middle, lower row; left, centre, right)");
    CheckAuthored(*this, "m_HorizontalOverflow", m_HorizontalOverflow, 0, 1, HorizontalWrap::Wrap,
                  "0 (Wrap) or 1 (Overflow)");
    CheckAuthored(*this, "m_VerticalOverflow", m_VerticalOverflow, 0, 1, VerticalWrap::Truncate,
                  "0 (Truncate) or 1 (Overflow)");
}

void Text::SetText(std::string_view text) {
    if (text == m_Text) return;
    m_Text.assign(text.data(), text.size());  // keeps the capacity
    SetDirty();
}

void Text::SetFont(std::string font, bool bold) {
    m_Font = std::move(font);
    m_Bold = bold;
    // Atlas() compares only the pixel size, so an atlas of the old face would otherwise stay in
    // use.
    m_Atlas = nullptr;
    SetDirty();
}

void Text::SetFontSize(int size) {
    size = std::clamp(size, 1, 1000);
    if (size == m_FontSize) return;
    m_FontSize = size;
    SetDirty();
}

void Text::SetAlignment(TextAnchor a) {
    m_Alignment = a;
    SetDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrap w) {
    m_HorizontalOverflow = w;
    SetDirty();
}

void Text::SetVerticalOverflow(VerticalWrap w) {
    m_VerticalOverflow = w;
    SetDirty();
}

void Text::SetLineSpacing(float s) {
    m_LineSpacing = std::isfinite(s) ? s : 1.0f;
    SetDirty();
}

FontAtlas* Text::Atlas(float canvasScale) {
    // A zero, negative or non-finite scale counts as 1. Size 36 at scale 1.5 asks for 54 baked
    // pixels, before the cache's limits apply.
    const float scale = canvasScale > 0 && std::isfinite(canvasScale) ? canvasScale : 1.0f;
    const float pixels = float(std::max(m_FontSize, 1)) * std::min(scale, 16.0f);
    const int baked = std::clamp(int(std::lround(std::min(pixels, 1e6f))), FontCache::kMinPixelSize,
                                 FontCache::kMaxPixelSize);
    // The cache is asked again only when the baked size changes or no atlas is held.
    if (!m_Atlas || m_Atlas->PixelSize() != baked)
        m_Atlas = FontCache::Current().Get(m_Font, m_Bold, baked);
    // Kept for Build's pixel rounding and for the measuring methods, which are given no scale.
    m_LastScale = scale;
    return m_Atlas;
}

// Empty until Atlas() has found a font, and again after SetFont until the next lookup.
TextureId Text::Texture() const {
    return m_Atlas ? m_Atlas->Texture() : TextureId{};
}

// Greedy wrapping at spaces; a word wider than the line is broken between
// characters. Widths are in units.
void Text::Wrap(FontAtlas& atlas, float k, float maxWidth, bool wrap) {
    m_Lines.clear();
    const std::string_view s = m_Text;
    size_t lineBegin = 0;
    float lineWidth = 0;
    size_t lastSpace = std::string::npos;  // byte index of the last space in the line
    float widthAtSpace = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t at = i;
        const uint32_t cp = NextCodepoint(s, i);
        if (cp == '\n') {
            // The line ends before the newline byte and the next begins after it, so the newline
            // is in neither.
            m_Lines.push_back({lineBegin, at, lineWidth});
            lineBegin = i;
            lineWidth = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float adv = atlas.Find(cp).advance * k;
        // A space never forces a break, so it may hang past the edge. The last test keeps a first
        // character that is too wide from leaving an empty line before it.
        if (wrap && cp != ' ' && lineWidth + adv > maxWidth && at > lineBegin) {
            if (lastSpace != std::string::npos) {
                // Break at the last space; the word carries over.
                m_Lines.push_back({lineBegin, lastSpace, widthAtSpace});
                // Skips the space, which is one byte. With 10 units per character and a width of
                // 45, "ab cd" breaks at the d: the first line is "ab" with width 20, and the next
                // begins at c.
                lineBegin = lastSpace + 1;
                lineWidth = 0;
                // Measures the carried characters again; the current one is added at the end of
                // the loop.
                for (size_t j = lineBegin; j < at;)
                    lineWidth += atlas.Find(NextCodepoint(s, j)).advance * k;
            } else {
                m_Lines.push_back({lineBegin, at, lineWidth});
                lineBegin = at;
                lineWidth = 0;
            }
            // The remembered space lies in the finished line and must not be used for another
            // break.
            lastSpace = std::string::npos;
        }
        if (cp == ' ') {
            lastSpace = at;
            // Taken before the space's own advance is added, so a line broken here is not measured
            // with it.
            widthAtSpace = lineWidth;
        }
        lineWidth += adv;
    }
    // Pushed even when empty, so there is always at least one line; "a" followed by a newline
    // gives two.
    m_Lines.push_back({lineBegin, s.size(), lineWidth});
}

void Text::Build(const UiRect& rect, float canvasScale, UiMesh& out) {
    m_Lines.clear();
    FontAtlas* atlas = Atlas(canvasScale);
    if (!atlas || m_Text.empty()) return;
    const float k = float(m_FontSize) / float(atlas->PixelSize());  // units per baked pixel
    const Vector2 size = rect.Size();
    Wrap(*atlas, k, size.x, m_HorizontalOverflow == HorizontalWrap::Wrap);

    const float ascent = atlas->Ascent() * k;
    const float glyphHeight = (atlas->Ascent() - atlas->Descent()) * k;
    const float lineHeight = (glyphHeight + atlas->LineGap() * k) * m_LineSpacing;
    size_t lines = m_Lines.size();
    if (m_VerticalOverflow == VerticalWrap::Truncate) {
        // Only whole lines that fit.
        size_t fit = 0;
        while (fit < lines && float(fit) * lineHeight + glyphHeight <= size.y + 0.5f)
            ++fit;
        lines = fit;
        m_Lines.resize(lines);
    }
    if (lines == 0) return;
    const float block = float(lines - 1) * lineHeight + glyphHeight;
    // The enum counts along rows of three: LowerCenter is 7, giving row 2 and column 1.
    const int row = int(m_Alignment) / 3, col = int(m_Alignment) % 3;
    float top = rect.max.y;
    // The y axis points up, so top is the upper edge of the whole block; the upper row keeps the
    // rectangle's own top.
    if (row == 1) top = rect.Center().y + block * 0.5f;
    if (row == 2) top = rect.min.y + block;

    const uint32_t color = PackedColor();
    const std::string_view s = m_Text;
    for (size_t l = 0; l < lines; ++l) {
        const Line& line = m_Lines[l];
        float x = rect.min.x;
        if (col == 1) x = rect.Center().x - line.width * 0.5f;
        if (col == 2) x = rect.max.x - line.width;
        // Whole pixels on screen keep glyphs crisp.
        const float baseline =
            std::round((top - ascent - float(l) * lineHeight) * m_LastScale) / m_LastScale;
        x = std::round(x * m_LastScale) / m_LastScale;
        for (size_t i = line.begin; i < line.end;) {
            const uint32_t cp = NextCodepoint(s, i);
            const Glyph& g = atlas->Find(cp);
            // A glyph with an empty box adds no quad but still moves x on.
            if (g.x1 > g.x0 && g.y1 > g.y0)
                out.Quad({x + g.x0 * k, baseline + g.y0 * k}, {x + g.x1 * k, baseline + g.y1 * k},
                         {g.u0, g.v0}, {g.u1, g.v1}, color);
            x += g.advance * k;
        }
    }
}

float Text::PreferredWidth() {
    // Using the last scale measures with the same baked size as the last build.
    FontAtlas* atlas = Atlas(m_LastScale);
    if (!atlas) return 0;
    return atlas->MeasureWidth(m_Text) * float(m_FontSize) / float(atlas->PixelSize());
}

float Text::PreferredHeight() {
    FontAtlas* atlas = Atlas(m_LastScale);
    if (!atlas || m_Text.empty()) return 0;
    const float k = float(m_FontSize) / float(atlas->PixelSize());
    // Wraps at the current rectangle's width, so the height depends on the layout as well as the
    // text.
    Wrap(*atlas, k, Rect().Rect().Size().x, m_HorizontalOverflow == HorizontalWrap::Wrap);
    const float glyphHeight = (atlas->Ascent() - atlas->Descent()) * k;
    const float lineHeight = (glyphHeight + atlas->LineGap() * k) * m_LineSpacing;
    // Wrap leaves at least one line, so the unsigned subtraction cannot go below zero.
    const float h = float(m_Lines.size() - 1) * lineHeight + glyphHeight;
    SetDirty();  // the line list now describes the unclipped text
    return h;
}

int Text::LineCount() {
    FontAtlas* atlas = Atlas(m_LastScale);
    if (!atlas || m_Text.empty()) return 0;
    const float k = float(m_FontSize) / float(atlas->PixelSize());
    // Counts lines before truncation, so the result can exceed what Build draws.
    Wrap(*atlas, k, Rect().Rect().Size().x, m_HorizontalOverflow == HorizontalWrap::Wrap);
    SetDirty();
    return int(m_Lines.size());
}

}  // namespace engine
