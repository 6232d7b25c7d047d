#pragma once
// Tween shortcuts of the interface types, beside the Transform ones of the
// tween manager. Each tween's target is the component it animates, so
// KillTarget(image) stops an image's colour and fill tweens, and a tween
// whose component was destroyed dies quietly.
//
//   TweenAnchorPos(tweens, *rect, {0, 120}, 0.3f).SetEase(Ease::OutBack);
//   TweenFillAmount(tweens, *image, 1.0f, 0.1f);

#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace engine {

class TweenManager;
class RectTransform;
class Graphic;
class Image;

Tween TweenAnchorPos(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration,
                     bool snapping = false);
Tween TweenSize(TweenManager& tweens, RectTransform& rect, const Vector2& end, float duration);
// The local scale of the rectangle's Transform (the target is the rectangle).
Tween TweenScale(TweenManager& tweens, RectTransform& rect, const Vector3& end, float duration);
Tween TweenColor(TweenManager& tweens, Graphic& graphic, const Color& end, float duration);
Tween TweenAlpha(TweenManager& tweens, Graphic& graphic, float end, float duration);
Tween TweenFillAmount(TweenManager& tweens, Image& image, float end, float duration);

}  // namespace engine
