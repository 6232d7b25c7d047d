#pragma once
// InputManager: the game's input manager. Adds the controller action buttons:
// during play, a release of any of them raises OnActionButtonUp once a frame,
// then a press raises OnActionButtonDown once a frame.

#include "input/input_manager_base.h"

namespace QuillfenSDK {

class InputManager : public InputManagerBase {
  public:
    static inline InputEvent OnActionButtonDown;
    static inline InputEvent OnActionButtonUp;

    // The platform codes of the action buttons: controller 1 button 0, any
    // controller button 1 and 0, controller 1 button 1, controller 2 buttons 0 and 1.
    static constexpr int kActionButtons[] = {350, 331, 330, 351, 370, 371};

    void OnEnable() override;
    void OnUpdate() override;
    void ActionButtonDown();
    void ActionButtonUp();
};

}  // namespace QuillfenSDK
