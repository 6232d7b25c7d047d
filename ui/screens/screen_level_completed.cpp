#include "ui/screens/screen_level_completed.h"

#include "framework/game_manager/game_manager.h"
#include "gameplay/level/level.h"
#include "input/input_manager.h"
#include "platform/ui/text.h"
#include "ui/buttons/extended_button.h"
#include "ui/hud/hud_manager.h"

using namespace QuillfenSDK;

void Screen_LevelCompleted::OnEnable() {
    MenuScreenBase::OnEnable();
    m_CanClickButtons = true;
    if (ExtendedButton* b = m_ContinueButton.Get())
        b->OnClick().Add<&Screen_LevelCompleted::onNoThanksClick>(this);
    InputManager::OnActionButtonUp.Add<&Screen_LevelCompleted::InputManager_OnActionButtonUp>(this);
    ShowSubtitle();
    engine::RectTransform* spawn = m_RewardSpawn.Get();
    HUDManager* hud = HUDManager::IsInstanceNull() ? nullptr : HUDManager::Instance();
    if (m_RewardOwed && m_RewardCoins > 0 && spawn && hud) {
        m_RewardOwed = false;
        hud->AnimateCoins(m_RewardCoins, *spawn, nullptr);
    }
}

void Screen_LevelCompleted::ShowSubtitle() {
    engine::Text* subtitle = m_Subtitle.Get();
    if (!subtitle || m_FinishSubtitle.empty()) return;
    if (!m_SubtitleRead) {
        m_AuthoredSubtitle = subtitle->GetText();
        m_SubtitleRead = true;
    }
    // A finish volume completes a level with enemies left; saying every
    // enemy is down would be untrue then.
    const Level* level = CurrentGameLevel();
    subtitle->SetText(level && level->CountAlive() > 0 ? m_FinishSubtitle : m_AuthoredSubtitle);
}

void Screen_LevelCompleted::OnDisable() {
    MenuScreenBase::OnDisable();
    if (ExtendedButton* b = m_ContinueButton.Get()) b->OnClick().RemoveAll(this);
    InputManager::OnActionButtonUp.Remove<&Screen_LevelCompleted::InputManager_OnActionButtonUp>(
        this);
}

void Screen_LevelCompleted::onNoThanksClick() {
    if (!m_CanClickButtons) return;
    m_CanClickButtons = false;
    OnAnimationFinished();
}

void Screen_LevelCompleted::InputManager_OnActionButtonUp() {
    onNoThanksClick();
}

void Screen_LevelCompleted::OnAnimationFinished() {
    GameManager::Instance()->ResetGame();
}
