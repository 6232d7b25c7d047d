/*
 * Listens to the continue button and the action button while shown, both leading to one guarded
 * handler that resets the game. Opening also re-arms that guard and pays any reward still owed.
 */
#include "ui/screens/screen_level_completed.h"

#include "framework/game_manager/game_manager.h"
#include "input/input_manager.h"
#include "ui/buttons/extended_button.h"
#include "ui/hud/hud_manager.h"

using namespace QuillfenSDK;

void Screen_LevelCompleted::OnEnable() {
    MenuScreenBase::OnEnable();
    m_CanClickButtons = true;
    if (ExtendedButton* b = m_ContinueButton.Get())
        b->OnClick().Add<&Screen_LevelCompleted::onNoThanksClick>(this);
    InputManager::OnActionButtonUp.Add<&Screen_LevelCompleted::InputManager_OnActionButtonUp>(this);
    engine::RectTransform* spawn = m_RewardSpawn.Get();
    HUDManager* hud = HUDManager::IsInstanceNull() ? nullptr : HUDManager::Instance();
    // If the spawn rectangle or the HUD is missing, the debt stays and is tried again at the next
    // showing.
    if (m_RewardOwed && m_RewardCoins > 0 && spawn && hud) {
        // Cleared before the coins start, so showing the screen again does not pay twice.
        m_RewardOwed = false;
        hud->AnimateCoins(m_RewardCoins, *spawn, nullptr);
    }
}

void Screen_LevelCompleted::OnDisable() {
    MenuScreenBase::OnDisable();
    if (ExtendedButton* b = m_ContinueButton.Get()) b->OnClick().RemoveAll(this);
    InputManager::OnActionButtonUp.Remove<&Screen_LevelCompleted::InputManager_OnActionButtonUp>(
        this);
}

void Screen_LevelCompleted::onNoThanksClick() {
    if (!m_CanClickButtons) return;
    // Closed before the reset, so a click and an action release arriving together reset once.
    m_CanClickButtons = false;
    OnAnimationFinished();
}

void Screen_LevelCompleted::InputManager_OnActionButtonUp() {
    onNoThanksClick();
}

void Screen_LevelCompleted::OnAnimationFinished() {
    GameManager::Instance()->ResetGame();
}
