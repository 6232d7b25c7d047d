#pragma once
// CharacterCanvas: the small indicator above an enemy showing how its next
// attack is charging: a filled image (0 empty, 1 full) and a rotator turned
// with the fill, from 180 degrees empty to 360 full.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"

namespace engine {
class Image;
class Transform;
class TweenManager;
}  // namespace engine

class CharacterCanvas : public engine::Component {
  public:
    static constexpr float kFillSeconds = 0.1f;

    // Authored: a filled image (radial or linear), and a transform turned
    // about its forward axis with the fill. Either may be absent.
    engine::Ref<engine::Image> m_FillableImage;
    engine::Ref<engine::Transform> m_Rotator;

    // Eases the fill to i_Amount over 0.1 s (replacing a running ease), then
    // turns the rotator to match. The enemy asks every frame: asking again
    // for the target already shown or eased to changes nothing.
    void FillImage(float i_Amount);
    void SetRotation(float i_Amount);

    // The fill now shown, and the one it is easing to.
    float FillAmount() const { return m_Fill; }
    float TargetFill() const { return m_Target; }

  private:
    void ApplyFill(float amount);
    float m_Fill = 0;
    float m_Target = 0;
    bool m_Shown = false;  // the first request always applies
    // The running ease and the manager it runs in (a handle is only read
    // while that manager is the current one).
    engine::Tween m_Ease;
    engine::TweenManager* m_EaseManager = nullptr;
};
