#pragma once
// Text: a string drawn with a TrueType font in its rectangle: size, colour,
// alignment (the nine anchor places), word wrapping or overflow sideways,
// lines cut off at the bottom or left to overflow, line spacing. The same
// component serves screen canvases and world-space labels.
//
// Glyphs come from the font cache's atlas at the size the text is shown on
// screen (font size times the canvas scale), so small and large texts stay sharp.

#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace engine {

// Upper, middle and lower rows; left, centre and right columns.
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrap : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrap : int { Truncate = 0, Overflow = 1 };

class Text final : public Graphic {
  public:
    Text() { m_Color = {0.196f, 0.196f, 0.196f, 1}; }
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Text(const Text&) = delete;

    const std::string& GetText() const { return m_Text; }
    void SetText(std::string_view text);
    const std::string& FontName() const { return m_Font; }
    void SetFont(std::string font, bool bold = false);
    bool Bold() const { return m_Bold; }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_Alignment; }
    void SetAlignment(TextAnchor a);
    HorizontalWrap HorizontalOverflow() const { return m_HorizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrap w);
    VerticalWrap VerticalOverflow() const { return m_VerticalOverflow; }
    void SetVerticalOverflow(VerticalWrap w);
    float LineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float s);

    // Width of the widest line without wrapping, and the height of all lines,
    // in interface units at the current size; 0 when the font is missing.
    float PreferredWidth();
    float PreferredHeight();
    // Lines after wrapping in the current rectangle (0 when not drawn).
    int LineCount();

    TextureId Texture() const override;
    DrawShader Shader() const override { return DrawShader::Text; }
    void OnCreate() override;

  protected:
    void Build(const UiRect& rect, float canvasScale, UiMesh& out) override;

  private:
    friend void RegisterUiComponents(ComponentRegistry&);
    struct Line {
        size_t begin, end;
        float width;
    };
    FontAtlas* Atlas(float canvasScale);
    void Wrap(FontAtlas& atlas, float unitsPerPixel, float maxWidth, bool wrap);

    std::string m_Text;
    std::string m_Font;  // empty: the default face
    bool m_Bold = false;
    int m_FontSize = 36;
    TextAnchor m_Alignment = TextAnchor::UpperLeft;
    HorizontalWrap m_HorizontalOverflow = HorizontalWrap::Wrap;
    VerticalWrap m_VerticalOverflow = VerticalWrap::Truncate;
    float m_LineSpacing = 1;

    FontAtlas* m_Atlas = nullptr;  // valid while the font cache lives
    float m_LastScale = 1;
    std::vector<Line> m_Lines;
};

}  // namespace engine
