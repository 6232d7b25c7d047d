#pragma once
// CameraBehaviour: the game's camera. Every step it moves the rig towards a
// point between the hero and either the nearest living enemy (tap-to-aim
// input) or the hero's aim target (drag input), and while the finger is held
// in drag input it pulls the zoom back with the aim range.
//
// With m_FitFighters (authored; off by default) it frames the fight instead:
// in the opening, in play and while a death plays out, the rig stands where
// the camera sees the hero, every living enemy and, while aiming, the aim's
// end inside the screen less the authored margins (the HUD above, the
// joystick below), whatever the screen's shape, never closer than the
// authored framing would be. A hero that has fallen off the floor is left
// out, so the camera stays on the arena. A new level's framing starts in
// place instead of sliding over from the last level.

#include <vector>

#include "camera/camera_behaviour_base.h"

class PlayerBehavior;

class CameraBehaviour : public QuillfenSDK::CameraBehaviourBase {
  public:
    float m_OffsetPurcentage = 0.5f;
    bool m_FitFighters = false;
    // Margins kept clear, in pixels of a screen m_FitReferenceWidth wide
    // (scaled with the screen's width, as the HUD is): left, bottom, right, top.
    engine::Vector4 m_FitMargins{40, 40, 40, 40};
    float m_FitReferenceWidth = 1080;
    // How tall a character stands, for its head to stay in view.
    float m_FitBodyHeight = 1.8f;

    // The game manager's current hero; null when there is none.
    PlayerBehavior* Player() const;

    void CameraUpdate() override;
    // One step of the zoom transform towards the distance for a 0..1 share
    // of the zoom range.
    void SetZoom(float i_Purcentage);
    // The nearest living enemy within about 31.6 units (squared distance
    // below 999), else the hero's own position.
    engine::Vector3 ClosestToPlayer() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    // One step of the fight framing; false when it has nothing to frame.
    bool FitFight(PlayerBehavior& hero);
    void SnapOnNextFit() { m_Snap = true; }
    bool m_Snap = false;
    // Kept from one step to the next, so a step allocates nothing.
    std::vector<engine::Vector3> m_FitPoints;
};
