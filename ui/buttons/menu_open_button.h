#pragma once
// MenuOpenButton: binds a button to opening one screen through the menu
// manager (the settings and shop buttons, and their way back), so authored
// data can say which button opens what.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "ui/menus/e_menu_screens.h"

namespace engine {
class Button;
}

namespace QuillfenSDK {

class MenuOpenButton : public engine::Component {
  public:
    engine::Ref<engine::Button> m_Button;
    eMenuScreens m_Screen = eMenuScreens::Screen_Welcome;

    void OnEnable() override;
    void OnDisable() override;
    void Open();
};

}  // namespace QuillfenSDK
