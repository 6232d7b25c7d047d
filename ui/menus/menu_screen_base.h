#pragma once
// MenuScreenBase: a menu screen is an interface panel opened by activating
// its object and closed by deactivating it; what a screen does (binding its
// buttons, listening to input) happens in its own enable and disable
// handlers. Opening and closing run in phases a screen could animate; here
// every phase is instant.

#include "platform/core/component.h"

namespace QuillfenSDK {

class MenuScreenBase : public engine::Component {
  public:
    // After a level reset the screen is shown exactly when this is false.
    bool HideOnReset = true;

    bool EnableDebug() const;

    void OnEnable() override {}
    void OnDisable() override {}
    virtual void Reset();
    virtual void Open();
    virtual void OnScreenOpenStart();
    virtual void OpenAnim();
    virtual void OnScreenOpenEnd();
    virtual void Close();
    virtual void OnScreenCloseStart();
    virtual void CloseAnim();
    virtual void OnScreenCloseEnd();
    // Open and close while the game runs (there is no edit mode here).
    virtual void OpenDebug();
    virtual void CloseDebug();

  protected:
    MenuScreenBase() = default;
    MenuScreenBase(const MenuScreenBase&) = default;
};

}  // namespace QuillfenSDK
