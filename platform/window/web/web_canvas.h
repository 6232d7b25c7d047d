#pragma once
// WebCanvas: the page's canvas with a WebGL2 context, the browser's
// counterpart of Window. The canvas fills the space the page gives it (the
// whole screen of a phone held upright); its drawable is that size in CSS
// pixels times the device pixel ratio, so a 3x display is drawn sharp. The
// page's resize and rotation events mark the size stale; Refresh() takes
// the new one at the start of the next frame.

#include <memory>
#include <string>

namespace engine {

class WebCanvas {
  public:
    // `selector` names the canvas element ("#canvas"). Null, with the reason
    // in `error`, when the browser offers no WebGL2 context.
    static std::unique_ptr<WebCanvas> Open(const std::string& selector, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    int DrawableWidth() const { return m_Width; }
    int DrawableHeight() const { return m_Height; }
    // The canvas's size in CSS pixels (what pointer events are measured in).
    double CssWidth() const { return m_CssWidth; }
    double CssHeight() const { return m_CssHeight; }
    double PixelRatio() const { return m_Ratio; }
    // Drawable pixels per inch, as near as a page can tell: a CSS pixel is
    // about 1/160 inch on a phone or tablet (a coarse pointer) and 1/96 inch
    // on a computer's screen.
    double Dpi() const { return m_CssPerInch * m_Ratio; }
    const std::string& ContextDescription() const { return m_Description; }

    // Takes the page's current size when it changed; true when the drawable
    // size is new.
    bool Refresh();
    // Whether the page is hidden (another tab, a locked phone).
    bool Hidden() const;

    // Shows `text` over the page instead of the canvas (no WebGL2, unusable data).
    static void ShowPageMessage(const std::string& text);

  private:
    WebCanvas() = default;
    bool Measure();

    std::string m_Selector;
    int m_Context = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int m_Width = 0, m_Height = 0;
    double m_CssWidth = 0, m_CssHeight = 0, m_Ratio = 1, m_CssPerInch = 96;
    bool m_Stale = true;
    std::string m_Description;
};

}  // namespace engine
