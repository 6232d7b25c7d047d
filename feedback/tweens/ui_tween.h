#pragma once
// UITween and UITweenV2: fire-on-enable entrances for interface elements: a
// slide in from a place given in screen fractions, a scale up and a colour
// fade, each replayed whenever the element is activated (menus, pooled
// items).

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace engine {
class RectTransform;
class Image;
}  // namespace engine

class UITween : public engine::Component {
  public:
    bool DoOnEnable = true;
    bool KillOnEnable = false;
    bool DisableOnComplete = false;
    bool OnEnableSetAsLastSibling = false;
    bool DoPosition = true;
    bool DoScale = false;
    bool DoColor = false;
    float Delay = 0;
    float Durration = 1;
    int Loop = 1;
    int LoopType = 0;
    int EaseType = 6;  // out-quad
    engine::Vector3 InitialScale{0.1f, 0.1f, 0.1f};
    engine::Vector3 TargetScale{1, 1, 1};
    engine::Vector3 StartPosition{0, 0, 0};  // x, y in screen widths and heights
    float XScreenSize = 1;
    engine::Color StartColor{1, 1, 1, 1};
    engine::Color EndColor{1, 1, 1, 1};
    engine::Vector3 m_InitialPosition{0, 0, 0};
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Image> m_Image;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual engine::Tween TweenMove();
    virtual engine::Tween TweenScaleToOne();
    // Nothing without an image.
    virtual engine::Tween TweenColor();
    void OnTweenComplete();

  protected:
    // V2 keeps authored targets and falls back to its own.
    virtual bool KeepsAuthoredTargets() const { return false; }
    engine::Tween& Settings(engine::Tween& t);
    engine::Vector3 Anchored3D() const;
    void SetAnchored3D(const engine::Vector3& p) const;
};

class UITweenV2 : public UITween {
  public:
    engine::Tween m_Sequence;  // nothing assigns it; a held one is killed first

    engine::Tween TweenMove() override;

  protected:
    bool KeepsAuthoredTargets() const override { return true; }
};
