#pragma once
// TweenPRS: a fire-on-enable tween of an object's local position, rotation
// and scale: it jumps to an offset (or an absolute place) and glides back,
// turns by some angles, grows from a start scale; endless by default.

#include "platform/core/component.h"
#include "platform/math/math.h"

class TweenPRS : public engine::Component {
  public:
    bool DoOnEnable = true;
    bool DoPosition = true;
    bool DoRotation = false;
    bool DoScale = false;
    float Durration = 0.5f;
    engine::Vector3 TargetPosition{0, 0, 0};
    engine::Vector3 TargetEuler{0, 0, 0};
    engine::Vector3 StartScale{0, 0, 0};
    engine::Vector3 TargetScale{0, 0, 0};
    bool DisableOnComplete = false;
    engine::Vector3 m_InitialPosition{0, 0, 0};
    engine::Vector3 m_InitialScale{0, 0, 0};
    engine::Vector3 m_InitialEuler{0, 0, 0};
    int Loops = -1;
    int LoopType = 0;
    int EaseType = 0;  // unset: the library's default ease
    float Delay = 0;
    bool m_AbsolutePosition = false;

    void OnEnable() override;
    void OnDisable() override;
    void TweenIt();
    void OnComplete();
};
