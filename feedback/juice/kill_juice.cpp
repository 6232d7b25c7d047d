/*
 * Turns enemy-killed events into effects and a floating text for each new death. Since the event
 * carries no enemy, every call scans the level's roster and compares it with the flags in
 * m_SeenDead. The kill count picks the text; letting go of the pointer or loading a level sets it
 * back to 0.
 */
#include "feedback/juice/kill_juice.h"

#include <algorithm>

#include "feedback/juice/juice_manager.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/level/level.h"
#include "input/input_manager_base.h"
#include "platform/core/transform.h"

namespace QuillfenSDK {

void KillJuice::OnEnable() {
    GameManager::OnEnemyKilled.Add<&KillJuice::EnemyKilled>(this);
    GameManager::OnLevelLoaded.Add<&KillJuice::LevelLoaded>(this);
    InputManagerBase::OnPointerUp.Add<&KillJuice::Released>(this);
}

void KillJuice::OnDisable() {
    GameManager::OnEnemyKilled.Remove<&KillJuice::EnemyKilled>(this);
    GameManager::OnLevelLoaded.Remove<&KillJuice::LevelLoaded>(this);
    InputManagerBase::OnPointerUp.Remove<&KillJuice::Released>(this);
}

void KillJuice::LevelLoaded() {
    m_KillsThisFlight = 0;
    // Forgetting the level makes the next kill start with fresh flags.
    m_Level = nullptr;
    m_SeenDead.clear();
}

void KillJuice::EnemyKilled() {
    if (!m_Enabled) return;
    Level* level = CurrentGameLevel();
    if (!level) return;
    if (m_Level.Get() != level) {
        m_Level = level;
        m_SeenDead.assign(level->Enemies.size(), 0);
    }
    // The roster may have grown since the last kill: old flags keep their positions and new places
    // start as not seen.
    m_SeenDead.resize(level->Enemies.size(), 0);
    JuiceManager* juice = JuiceManager::Instance();
    // The event names no enemy: the ones newly dead are those it is about
    // (a blast kills several, each raising it in turn).
    for (size_t i = 0; i < level->Enemies.size(); ++i) {
        const Enemy* enemy = level->Enemies[i].Get();
        if (!enemy || !enemy->IsDead || m_SeenDead[i]) continue;
        // Marking before any effect means each death counts once. If one event finds two new dead,
        // it shows both and the next finds none.
        m_SeenDead[i] = 1;
        ++m_KillsThisFlight;
        if (!juice) continue;
        juice->JuiceIt(m_KillMoment);
        if (m_Texts.empty()) continue;
        // With three texts, kill 2 gives index 1 and kill 5 gives min(4, 2) = 2, the last. The
        // empty check above keeps size() - 1 from wrapping around.
        const size_t which = std::min(size_t(m_KillsThisFlight - 1), m_Texts.size() - 1);
        const engine::Vector3 at =
            enemy->GetTransform().Position() + engine::Vector3(0, m_TextHeight, 0);
        juice->PopupText(at, at + engine::Vector3(0, m_TextRise, 0), m_Texts[which], m_TextColor,
                         m_TextDuration);
    }
}

}  // namespace QuillfenSDK
