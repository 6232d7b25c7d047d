#pragma once
// The animators of the family: scale, position, anchored position, rotation
// and text colour.

#include "feedback/animators/animator_base.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace QuillfenSDK {

class UIScaler : public AnimatorBase {
  public:
    engine::Vector3 m_InitialScale{0, 0, 0};
    engine::Vector3 FinalScale{0, 0, 0};
    bool SetInitialScaleStart = false;
    engine::Vector3 InitialScale{0, 0, 0};

    void OnCreate() override;
    void ResetValues() override;
    void StartAnimation() override;
};

class Mover : public AnimatorBase {
  public:
    bool IsLocal = false;
    engine::Vector3 m_InitialPosition{0, 0, 0};
    engine::Vector3 FinalPosition{0, 0, 0};

    void OnCreate() override;
    void ResetValues() override;
    void StartAnimation() override;
};

// Anchored position: x and y of the rectangle's anchored position, z of its
// local position.
class AnchorMover : public AnimatorBase {
  public:
    bool IsLocal = false;
    engine::Vector3 m_InitialPosition{0, 0, 0};
    engine::Vector3 FinalPosition{0, 0, 0};
    engine::Ref<engine::RectTransform> m_rectTransform;
    bool m_WasInit = false;

    void OnCreate() override;
    void ResetValues() override;
    void StartAnimation() override;

  private:
    bool Init();
    engine::Vector3 Anchored3D();
    void SetAnchored3D(const engine::Vector3& p);
};

class Rotator : public AnimatorBase {
  public:
    bool IsLocal = false;
    engine::Quaternion m_InitialRotation{1, 0, 0, 0};
    engine::Vector3 FinalLocalRotation{0, 0, 0};

    void OnCreate() override;
    void SetInitialValues();
    void ResetValues() override;
    void StartAnimation() override;
};

class TextBlinker : public AnimatorBase {
  public:
    engine::Color Initial;
    engine::Color Final;
    engine::Ref<engine::Text> Text;
    // The rich text of other toolkits; this one has a single text type.
    engine::Ref<engine::Text> TextTMP;

    void OnCreate() override;
    void ResetValues() override;
    void StartAnimation() override;

  private:
    engine::Text* Target() const;
};

}  // namespace QuillfenSDK
