/*
 * Builds tweens for interface components out of a getter, a setter, an end value and a duration,
 * and leaves running them to the TweenManager. The lambdas capture a raw pointer by value, so they
 * outlast the call that made them. SetTarget ties the tween to its component; without that key the
 * manager would have no target id to check before it calls through the pointer.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// The getters and setters run only while the target lives (the tween
// manager checks its id first), so the raw pointers they hold stay valid.

Tween TweenAnchorPos(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration,
                     bool snapping) {
    RectTransform* r = &rect;
    return tweens
        .To<Vector2>([r] { return r->AnchoredPosition(); },
                     [r](const Vector2& v) { r->SetAnchoredPosition(v); }, end, duration)
        .SetTarget(TweenKey::Of(rect))
        .SetSnapping(snapping);
}

Tween TweenSize(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration) {
    RectTransform* r = &rect;
    return tweens
        .To<Vector2>([r] { return r->SizeDelta(); }, [r](const Vector2& v) { r->SetSizeDelta(v); },
                     end, duration)
        .SetTarget(TweenKey::Of(rect));
}

Tween TweenScale(TweenManager& tweens, RectTransform& rect, const Vector3& end, float duration) {
    // The lambdas hold the Transform while the key is the rectangle's, so this relies on the
    // Transform living at least as long as its rectangle.
    Transform* t = &rect.GetTransform();
    return tweens
        .To<Vector3>([t] { return t->LocalScale(); },
                     [t](const Vector3& v) { t->SetLocalScale(v); }, end, duration)
        .SetTarget(TweenKey::Of(rect));
}

Tween TweenColor(TweenManager& tweens, Graphic& graphic, const Color& end, float duration) {
    Graphic* g = &graphic;
    return tweens
        .To<Color>([g] { return g->GetColor(); }, [g](const Color& c) { g->SetColor(c); }, end,
                   duration)
        .SetTarget(TweenKey::Of(graphic));
}

Tween TweenAlpha(TweenManager& tweens, Graphic& graphic, float end, float duration) {
    Graphic* g = &graphic;
    return tweens
        .To<float>([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration)
        .SetTarget(TweenKey::Of(graphic));
}

// The key is taken from an Image here and from a Graphic in TweenColor and TweenAlpha. Stopping
// all of an image's tweens with one KillTarget counts on both giving the same key.
Tween TweenFillAmount(TweenManager& tweens, Image& image, float end, float duration) {
    Image* i = &image;
    return tweens
        .To<float>([i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end,
                   duration)
        .SetTarget(TweenKey::Of(image));
}

}  // namespace engine
