#pragma once
// DebugManager: the tester's panel in developer builds. Its entry button
// shows only in debug mode (the game's debug switch and the build's
// developer switch both on); the panel stops game time while it is open and
// lets a tester jump between levels, add money, hide the menus and wipe
// every stored value. The buttons are placed in the scene; this binds them.

#include "framework/singletons/singleton.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class DebugManager : public Singleton<DebugManager> {
  public:
    static constexpr int kMoneyStep = 500;

    engine::Ref<engine::Button> m_ShowDebugButton;
    engine::Ref<engine::GameObject> m_DebugPanel;
    engine::Ref<engine::Button> m_ToggleUIButton;
    engine::Ref<engine::Button> m_NextLevelButton;
    engine::Ref<engine::Button> m_PreviousLevelButton;
    engine::Ref<engine::Button> m_MoneyButton;
    engine::Ref<engine::Button> m_TrophyButton;
    engine::Ref<engine::Button> m_UnlockContentButton;
    engine::Ref<engine::Button> m_SdkDebuggerButton;
    engine::Ref<engine::Button> m_ResetButton;
    engine::Ref<engine::Button> m_CloseButton;

    void OnEnable() override;
    void OnDisable() override;

    // Game time stops and the panel opens; Hide() is the only way back.
    void Show();
    void Hide();
    // The menus (the menu manager's object) off when they are on, else on.
    void ToggleUI();
    // One level on (the highest level follows), then the level reloads.
    void NextLevel();
    // One level back, never below 0 (the highest level stays), then reload.
    void PreviousLevel();
    void MoneyPlus();
    // Placeholders for panels this game doesn't have.
    void TrophyPlus() {}
    void UnlockAllContent() {}
    void SdkDebugWindow() {}
    // Every stored value erased, then the level reloads from the start level.
    void ResetStoredValues();
};
