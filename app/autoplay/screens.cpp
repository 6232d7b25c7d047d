/*
 * Turns the interface's current state into points the finger can press. Each lookup finds its
 * screen with Shown and passes that screen's button to Centre; a missing menu manager, hidden
 * screen or disabled button all come back as an empty result, so callers need no checks of their
 * own.
 */
#include "app/autoplay/screens.h"

#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "ui/buttons/extended_button.h"
#include "ui/menus/menu_manager.h"
#include "ui/screens/screen_level_completed.h"
#include "ui/screens/screen_level_failed.h"
#include "ui/screens/screen_level_failed_revive.h"
#include "ui/screens/screen_welcome.h"

namespace arcblade::autoplay {
namespace {

template <typename Screen>
const Screen* Shown() {
    const QuillfenSDK::MenuManager* menus = QuillfenSDK::MenuManager::Instance();
    const Screen* screen = menus ? menus->GetMenuScreen<Screen>() : nullptr;
    return screen && screen->GetGameObject().ActiveInHierarchy() ? screen : nullptr;
}

Tappable Centre(const engine::Button* button) {
    if (!button || !button->IsInteractable()) return std::nullopt;
    engine::RectTransform* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return std::nullopt;
    engine::Vector3 c[4];
    rect->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 40) and (300,
    // 100) give (200, 70).
    return engine::Vector2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
}

}  // namespace

Tappable WelcomeButton() {
    const Screen_Welcome* screen = Shown<Screen_Welcome>();
    return screen ? Centre(screen->m_TapToStartButton.Get()) : std::nullopt;
}

Tappable ContinueButton() {
    const Screen_LevelCompleted* screen = Shown<Screen_LevelCompleted>();
    return screen ? Centre(screen->m_ContinueButton.Get()) : std::nullopt;
}

Tappable RestartButton() {
    // The plain failed screen wins if both are up, even when its button takes no presses and the
    // result is empty.
    if (const Screen_LevelFailed* screen = Shown<Screen_LevelFailed>())
        return Centre(screen->m_TapToRestart.Get());
    if (const Screen_LevelFailedRevive* screen = Shown<Screen_LevelFailedRevive>())
        return Centre(screen->m_TapToRestartButton.Get());
    return std::nullopt;
}

}  // namespace arcblade::autoplay
