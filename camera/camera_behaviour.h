#pragma once
// CameraBehaviour: the game's camera. Every step it moves the rig towards a
// point between the hero and either the nearest living enemy (tap-to-aim
// input) or the hero's aim target (drag input), and while the finger is held
// in drag input it pulls the zoom back with the aim range.

#include "camera/camera_behaviour_base.h"

class PlayerBehavior;

class CameraBehaviour : public QuillfenSDK::CameraBehaviourBase {
  public:
    float m_OffsetPurcentage = 0.5f;

    // The game manager's current hero; null when there is none.
    PlayerBehavior* Player() const;

    void CameraUpdate() override;
    // One step of the zoom transform towards the distance for a 0..1 share
    // of the zoom range.
    void SetZoom(float i_Purcentage);
    // The nearest living enemy within about 31.6 units (squared distance
    // below 999), else the hero's own position.
    engine::Vector3 ClosestToPlayer() const;
};
