/*
 * Opens a WebGL2 context on a canvas element and keeps its drawable size in step with the page.
 * Open creates the context, registers the page callbacks and measures once. After that the
 * callbacks only raise m_Stale, and Refresh measures again when it finds the flag set. Measure is
 * the one place where the sizes, the ratio and the element's own size change.
 */
#include "platform/window/web/web_canvas.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/render/gl/gl_api.h"

namespace engine {

namespace {

// Sizes beyond what any screen has are refused as the page's mistake.
constexpr int kLargestSide = 16384;

// The user data is the address of m_Stale, not the canvas. Returning EM_FALSE leaves the event
// unconsumed, so the page still gets it.
EM_BOOL OnPageResized(int, const EmscriptenUiEvent*, void* canvas) {
    *static_cast<bool*>(canvas) = true;
    return EM_FALSE;
}

EM_BOOL OnRotated(int, const EmscriptenOrientationChangeEvent*, void* canvas) {
    *static_cast<bool*>(canvas) = true;
    return EM_FALSE;
}

}  // namespace

// clang-format off
EM_JS(int, PageHasCoarsePointer, (), {
    return typeof matchMedia === 'function' && matchMedia('(pointer: coarse)').matches ? 1 : 0;
});

EM_JS(void, ShowMessageInPage, (const char* text), {
    var message = UTF8ToString(text);
    if (Module.showMessage) Module.showMessage(message);
    else console.error(message);
});
// clang-format on

std::unique_ptr<WebCanvas> WebCanvas::Open(const std::string& selector, std::string& error) {
    // Owned from the start, so each failing return below runs the destructor, which takes back
    // whatever was set up by then.
    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->m_Selector = selector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        error = "this browser offers no WebGL2 context on " + selector;
        return nullptr;
    }
    // The context is destroyed by hand here because m_Context isn't set yet, and the destructor
    // goes by m_Context.
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_webgl_destroy_context(context);
        error = "the WebGL2 context on " + selector + " can't be made current";
        return nullptr;
    }
    canvas->m_Context = static_cast<int>(context);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    canvas->m_Description = std::string(version ? version : "WebGL 2") + ", " +
                            (renderer ? renderer : "unknown renderer");
    // The browser keeps the address of m_Stale from here on. It stays valid because the object is
    // on the heap and can't be copied, and the destructor removes both callbacks.
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &canvas->m_Stale, EM_FALSE,
                                   OnPageResized);
    emscripten_set_orientationchange_callback(&canvas->m_Stale, EM_FALSE, OnRotated);
    if (!canvas->Measure()) {
        error = "the canvas " + selector + " has no size in the page";
        return nullptr;
    }
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    if (m_Context > 0) emscripten_webgl_destroy_context(m_Context);
}

bool WebCanvas::Measure() {
    double cssW = 0, cssH = 0;
    // Written as negated comparisons so that NaN is refused along with sizes under one CSS pixel.
    // Nothing has been stored yet, so a failure leaves the last good size in place.
    if (emscripten_get_element_css_size(m_Selector.c_str(), &cssW, &cssH) !=
            EMSCRIPTEN_RESULT_SUCCESS ||
        !(cssW >= 1) || !(cssH >= 1))
        return false;
    double ratio = emscripten_get_device_pixel_ratio();
    if (!(ratio > 0) || !std::isfinite(ratio)) ratio = 1;
    int w = static_cast<int>(std::lround(cssW * ratio));
    int h = static_cast<int>(std::lround(cssH * ratio));
    // For example, 16384 x 4096 CSS pixels at ratio 2 give 32768 x 8192; shrink is 0.5, so the
    // drawable becomes 16384 x 4096 and the ratio 1. The lower bound of 1 keeps a very thin side
    // from vanishing.
    if (w > kLargestSide || h > kLargestSide) {
        // A huge page at a high ratio: keep the shape, lose some sharpness.
        double shrink = static_cast<double>(kLargestSide) / std::max(w, h);
        w = std::max(1, static_cast<int>(w * shrink));
        h = std::max(1, static_cast<int>(h * shrink));
        ratio *= shrink;
    }
    m_CssPerInch = PageHasCoarsePointer() ? 160 : 96;
    m_CssWidth = cssW;
    m_CssHeight = cssH;
    m_Ratio = ratio;
    // Setting a canvas element's size clears it, even to the same size, so an unchanged size stops
    // here. The CSS size and ratio are stored before this, as they can change while the drawable
    // doesn't.
    if (w == m_Width && h == m_Height) return true;
    m_Width = w;
    m_Height = h;
    emscripten_set_canvas_element_size(m_Selector.c_str(), w, h);
    return true;
}

// m_Stale starts out true, so the first call after Open measures once more.
bool WebCanvas::Refresh() {
    if (!m_Stale) return false;
    m_Stale = false;
    int w = m_Width, h = m_Height;
    // A page briefly laid out at no size keeps the last good one.
    if (!Measure()) return false;
    return w != m_Width || h != m_Height;
}

// When the browser can't tell, the page counts as visible.
bool WebCanvas::Hidden() const {
    EmscriptenVisibilityChangeEvent status;
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

void WebCanvas::ShowPageMessage(const std::string& text) {
    ShowMessageInPage(text.c_str());
}

}  // namespace engine
