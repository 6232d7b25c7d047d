/*
 * Drives a row of icons that shows how many of the level's enemies have been killed. Enabling lays
 * the row out afresh with one icon per enemy and subscribes to the kill event; each kill then
 * animates the next icon to the dead colour, and disabling paints the kills so far without
 * animation. Without a current level the row is left as it is.
 */
#include "ui/hud/level_progress.h"

#include <algorithm>

#include "framework/game_manager/game_manager.h"
#include "gameplay/level/level.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

void LevelProgress::OnEnable() {
    Initialize();
    QuillfenSDK::GameManager::OnEnemyKilled.Add<&LevelProgress::UpdateDead>(this);
}

void LevelProgress::OnDisable() {
    QuillfenSDK::GameManager::OnEnemyKilled.Remove<&LevelProgress::UpdateDead>(this);
    // The kill that completes a level closes the row's screen from inside the
    // kill event, before this row hears of it: the row leaves showing every
    // kill so far.
    MarkKills();
}

void LevelProgress::MarkKills() {
    Level* level = CurrentGameLevel();
    if (!level) return;
    const int killed = level->EnemyCount() - level->CountAlive();
    const int count = std::min(killed, static_cast<int>(m_Sprites.size()));
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    for (int k = 0; k < count; ++k) {
        engine::Image* icon = m_Sprites[k].Get();
        if (!icon) continue;
        // Fades run on the image and punches on its transform, so both targets are cleared; a
        // tween left running would write over the final values set below.
        if (tweens) {
            tweens->KillTarget(*icon);
            tweens->KillTarget(icon->GetTransform());
        }
        icon->GetTransform().SetLocalScale({1, 1, 1});
        icon->SetColor(m_DeadColor);
    }
}

void LevelProgress::Initialize() {
    Level* level = CurrentGameLevel();
    if (!level) return;
    // ResetAll hides every icon first, so a shorter level leaves no icons over from a longer one;
    // enemies beyond the last icon get none.
    ResetAll();
    int shown = std::min(level->EnemyCount(), static_cast<int>(m_Sprites.size()));
    for (int i = 0; i < shown; ++i)
        if (engine::Image* icon = m_Sprites[i].Get()) icon->GetGameObject().SetActive(true);
}

void LevelProgress::ResetAll() {
    for (const engine::Ref<engine::Image>& ref : m_Sprites) {
        engine::Image* icon = ref.Get();
        if (!icon) continue;
        if (engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull()) {
            tweens->KillTarget(*icon);
            tweens->KillTarget(icon->GetTransform());
        }
        icon->GetTransform().SetLocalScale({1, 1, 1});
        icon->SetColor(m_AliveColor);
        icon->GetGameObject().SetActive(false);
    }
}

void LevelProgress::UpdateDead() {
    Level* level = CurrentGameLevel();
    if (!level) return;
    // Empty roster entries count as dead.
    int k = level->EnemyCount() - level->CountAlive() - 1;
    // The index follows from the counts alone, so the level must already count this enemy as dead:
    // with 5 enemies and 3 alive, k is 1, the second icon. Kills beyond the last icon change
    // nothing.
    if (k < 0 || k >= static_cast<int>(m_Sprites.size())) return;
    engine::Image* icon = m_Sprites[k].Get();
    if (!icon) return;
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    if (!tweens) {
        icon->SetColor(m_DeadColor);
        return;
    }
    tweens->KillTarget(*icon);
    tweens->KillTarget(icon->GetTransform());
    icon->GetTransform().SetLocalScale({1, 1, 1});
    engine::TweenColor(*tweens, *icon, m_DeadColor, 0.15f).SetEase(engine::Ease::OutQuad);
    tweens->PunchScale(icon->GetTransform(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1.0f);
}
