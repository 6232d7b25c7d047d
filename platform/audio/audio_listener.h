#pragma once
// AudioListener: where the game is heard from, usually on the camera.
// While enabled it hands its object's world position and rotation to the
// audio facility after every frame's updates. The scene should have one;
// with several, the one updated last wins, and enabling a second one says
// so in a warning line.

#include "platform/core/component.h"

namespace engine {

class AudioListener : public Component {
  public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

  private:
    bool m_Counted = false;
};

}  // namespace engine
