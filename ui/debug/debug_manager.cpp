#include "ui/debug/debug_manager.h"

#include <algorithm>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"
#include "platform/core/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/button.h"
#include "ui/menus/menu_manager.h"

namespace {

// The panel's buttons and what each does, in the order they are bound.
struct Binding {
    engine::Ref<engine::Button> DebugManager::*button;
    void (*bind)(engine::Button&, DebugManager*);
};

template <void (DebugManager::*Op)()>
void Bind(engine::Button& b, DebugManager* m) {
    b.OnClick().Add<Op>(m);
}

constexpr Binding kBindings[] = {
    {&DebugManager::m_ShowDebugButton, &Bind<&DebugManager::Show>},
    {&DebugManager::m_ToggleUIButton, &Bind<&DebugManager::ToggleUI>},
    {&DebugManager::m_NextLevelButton, &Bind<&DebugManager::NextLevel>},
    {&DebugManager::m_PreviousLevelButton, &Bind<&DebugManager::PreviousLevel>},
    {&DebugManager::m_MoneyButton, &Bind<&DebugManager::MoneyPlus>},
    {&DebugManager::m_TrophyButton, &Bind<&DebugManager::TrophyPlus>},
    {&DebugManager::m_UnlockContentButton, &Bind<&DebugManager::UnlockAllContent>},
    {&DebugManager::m_SdkDebuggerButton, &Bind<&DebugManager::SdkDebugWindow>},
    {&DebugManager::m_ResetButton, &Bind<&DebugManager::ResetStoredValues>},
    {&DebugManager::m_CloseButton, &Bind<&DebugManager::Hide>},
};

}  // namespace

void DebugManager::OnEnable() {
    if (engine::GameObject* panel = m_DebugPanel.Get()) panel->SetActive(false);
    if (engine::Button* show = m_ShowDebugButton.Get()) {
        // Without a configuration (reported by its lookup) debug mode is off.
        QuillfenSDK::GameConfig* config = QuillfenSDK::GameConfig::Instance();
        show->GetGameObject().SetActive(config && config->Debug.IsDebugMode());
    }
    // Bound in debug mode or not: the entry button's visibility is the gate.
    for (const Binding& b : kBindings)
        if (engine::Button* button = (this->*b.button).Get()) b.bind(*button, this);
}

void DebugManager::OnDisable() {
    Singleton<DebugManager>::OnDisable();
    for (const Binding& b : kBindings)
        if (engine::Button* button = (this->*b.button).Get()) button->RemoveAllListeners();
}

void DebugManager::Show() {
    engine::Time::SetTimeScale(0);
    if (engine::GameObject* panel = m_DebugPanel.Get()) panel->SetActive(true);
}

void DebugManager::Hide() {
    engine::Time::SetTimeScale(1);
    if (engine::GameObject* panel = m_DebugPanel.Get()) panel->SetActive(false);
}

void DebugManager::ToggleUI() {
    engine::GameObject& menus = QuillfenSDK::MenuManager::Instance()->GetGameObject();
    menus.SetActive(!menus.ActiveSelf());  // its own flag, as IsActive reads it
}

void DebugManager::NextLevel() {
    QuillfenSDK::GameManager* game = QuillfenSDK::GameManager::Instance();
    game->AdvanceStoredLevel();
    game->ResetGame();
}

void DebugManager::PreviousLevel() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetCurrentLevel(std::max(0, storage->CurrentLevel() - 1));
    QuillfenSDK::GameManager::Instance()->ResetGame();
}

void DebugManager::MoneyPlus() {
    StorageManager* storage = StorageManager::Instance();
    storage->SetPlayerMoney(storage->PlayerMoney() + kMoneyStep);
}

void DebugManager::ResetStoredValues() {
    StorageManager* storage = StorageManager::Instance();
    storage->DeleteAll();
    // The money went back to 0 without a write; the counters hear of it
    // as they do of every other change of the balance.
    storage->MoneyAmountChanged(storage->PlayerMoney());
    QuillfenSDK::GameManager::Instance()->ResetGame();
}
