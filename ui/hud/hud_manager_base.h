#pragma once
// HUDManagerBase: the heads-up display above the menu screens. It owns the
// full-screen touch area (the only way touches reach the game: its presses
// and releases go to the input manager) and the level caption, refreshed at
// every level reset.

#include <string>

#include "framework/singletons/singleton.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
struct PointerEventData;
}  // namespace engine

namespace QuillfenSDK {

class ExtendedButton;
class HUDManager;
struct HUDVariablesEditor;

class HUDManagerBase : public Singleton<HUDManager> {
  public:
    engine::Ref<ExtendedButton> m_InputButton;
    engine::Ref<engine::Text> m_LevelText;

    // "Level " and the one-based stored level.
    virtual std::string LevelString() const;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnReset();

    void InputDown(const engine::PointerEventData& i_PointerEventData);
    void InputUp(const engine::PointerEventData& i_PointerEventData);
    void UpdateCurrentLevelText();

  protected:
    HUDManagerBase() = default;
    HUDManagerBase(const HUDManagerBase&) = default;
    static const HUDVariablesEditor& m_HUDVars();
};

}  // namespace QuillfenSDK
