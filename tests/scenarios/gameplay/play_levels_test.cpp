// The shipped levels played headless through the real input manager: a
// launch that kills and wins, an enemy bullet, a bomb blast, a fall out of
// the level and a finish volume.

#include <gtest/gtest.h>

#include <cstdio>
#include "framework/pool/pool_manager.h"
#include "platform/time/time.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

class PlayLevels : public ::testing::Test {
  protected:
    std::unique_ptr<LevelPlay> Play(int level) {
        auto play =
            std::make_unique<LevelPlay>(testsupport::SourceDir() / "resources", data.Path(), level);
        EXPECT_TRUE(play->Loaded());
        play->Start();
        play->Frame();
        return play;
    }
    testsupport::TempDir data;
    bool failed = false;
    bool completed = false;
    engine::Event<>::Token failedToken = GameManager::OnLevelFailed.Add([this] { failed = true; });
    engine::Event<>::Token completedToken =
        GameManager::OnLevelCompleted.Add([this] { completed = true; });
    ~PlayLevels() override {
        GameManager::OnLevelFailed.Remove(failedToken);
        GameManager::OnLevelCompleted.Remove(completedToken);
    }
};

TEST_F(PlayLevels, ALaunchIntoTheOnlyEnemyWinsAndTheStoredLevelAdvances) {
    auto play = Play(0);
    Enemy* enemy = play->EnemyNamed("Enemy Pistol");
    ASSERT_NE(enemy, nullptr);
    play->FlingTowards(enemy->GetTransform().Position());
    EXPECT_TRUE(play->Hero().m_HasTarget);
    EXPECT_TRUE(play->RunUntil([&] { return enemy->IsDead; }, 10));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(play->Game().GameState(), eGameState::Completed);
    EXPECT_EQ(play->StoredLevel(), 1);
    EXPECT_FALSE(play->Hero().IsDead);

    // The next level brings its own hero and roster, and the old ones are
    // no longer what the game reports.
    const engine::Ref<PlayerBehavior> oldHero(&play->Hero());
    const engine::Ref<Level> oldLevel(&play->TheLevel());
    play->Game().ResetGame();
    play->Frames(2);
    EXPECT_FALSE(oldHero) << "the old level is gone with its hero";
    EXPECT_FALSE(oldLevel);
    ASSERT_NE(CurrentPlayer(), nullptr);
    ASSERT_NE(CurrentGameLevel(), nullptr);
    EXPECT_EQ(CurrentPlayer(), CurrentGameLevel()->Player.Get());
    EXPECT_FALSE(CurrentPlayer()->IsDead);
}

TEST_F(PlayLevels, AnEnemyBulletKillsAHeroThatHopsAboutInItsRange) {
    // Game time all but stops while the hero stands, so the enemy's cadence
    // runs while it moves: short hops to and fro in front of the enemy.
    auto play = Play(0);
    PlayerBehavior& hero = play->Hero();
    const Vector3 start = hero.GetTransform().Position();
    for (int hop = 0; hop < 10 && !hero.IsDead; ++hop) {
        const Vector3 side = start + Vector3(hop % 2 ? -1.0f : 1.0f, 0, 0);
        play->FlingTowards(side, 0.5f, 1.5f);
        play->RunUntil([&] { return hero.IsDead || (hero.Speed() < 0.01f && hero.m_IsGrounded); },
                       5);
    }
    EXPECT_TRUE(play->RunUntil([&] { return hero.IsDead; }, 30));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(completed);
    EXPECT_EQ(play->Game().GameState(), eGameState::GamePreOver);
    EXPECT_EQ(play->StoredLevel(), 0);
}

TEST_F(PlayLevels, ALaunchOutOfTheLevelFallsToDeath) {
    auto play = Play(0);
    const Vector3 hero = play->Hero().GetTransform().Position();
    play->FlingTowards(hero + Vector3(0, 0, -10));
    EXPECT_TRUE(play->RunUntil([&] { return play->Hero().IsDead; }, 6));
    EXPECT_TRUE(failed);
    EXPECT_LE(play->Hero().GetTransform().Position().y, -10);
}

TEST_F(PlayLevels, TheGunShootsTheBombWhoseBlastKillsTheGroupAndNotTheGuard) {
    auto play = Play(1);
    PlayerBehavior& hero = play->Hero();
    engine::GameObject* gun = play->Scene().FindObject("Gun");
    engine::GameObject* bomb = play->Scene().FindObject("Bomb");
    ASSERT_TRUE(gun && bomb);
    // Onto the gun: the launch lands where the aim range ends.
    play->FlingTowards(gun->GetTransform().Position(), 1.0f, 4);
    ASSERT_TRUE(play->RunUntil([&] { return hero.m_HasGun; }, 10));
    ASSERT_TRUE(play->RunUntil([&] { return hero.Speed() < 0.01f && hero.m_IsGrounded; }, 10));

    // The release fires at the bomb instead of launching. Game time all but
    // stands while the hero does, so the bullet gets there once the hero
    // is off again, towards the guard the blast won't reach.
    const Vector3 blast = bomb->GetTransform().Position();
    play->FlingTowards(blast);
    EXPECT_FALSE(hero.m_HasGun);
    Enemy* guard = play->EnemyNamed("Guard");
    ASSERT_NE(guard, nullptr);
    play->FlingTowards(guard->GetTransform().Position());
    ASSERT_TRUE(play->RunUntil(
        [&] {
            for (const auto& e : play->TheLevel().Enemies)
                if (e.Get() != guard && !e->IsDead) return false;
            return true;
        },
        10));
    for (const auto& e : play->TheLevel().Enemies) {
        const float distance = engine::math::Distance(e->GetTransform().Position(), blast);
        EXPECT_EQ(e->IsDead, distance < 8) << e->Name() << " at " << distance;
    }
    EXPECT_FALSE(completed);

    // The guard is left to the swords.
    play->RunUntil([&] { return hero.Speed() < 0.01f && hero.m_IsGrounded; }, 10);
    play->FlingTowards(guard->GetTransform().Position());
    EXPECT_TRUE(play->RunUntil([&] { return guard->IsDead; }, 10));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(failed);
}

TEST_F(PlayLevels, TheFinishVolumeWinsWithEnemiesAlive) {
    auto play = Play(2);
    engine::GameObject* finish = play->Scene().FindObject("Finish");
    ASSERT_NE(finish, nullptr);
    const Vector3 at = finish->GetTransform().Position();
    const float range = engine::math::Distance(
        {at.x, 0, at.z}, play->Hero().GetTransform().Position() * Vector3(1, 0, 1));
    play->FlingTowards(at, 1.0f, range);
    EXPECT_TRUE(play->RunUntil([&] { return completed; }, 10));
    EXPECT_GT(play->TheLevel().CountAlive(), 0);
    EXPECT_EQ(play->StoredLevel(), 3);
}

TEST_F(PlayLevels, TheTutorialLevelsEnemiesNeverShoot) {
    auto play = Play(-1);
    EXPECT_EQ(play->TheLevel().Name(), "Tutorial");
    play->Frames(6 * 60);
    EXPECT_FALSE(play->Hero().IsDead);
    Enemy* enemy = play->EnemyNamed("Enemy Tutorial");
    ASSERT_NE(enemy, nullptr);
    play->FlingTowards(enemy->GetTransform().Position());
    EXPECT_TRUE(play->RunUntil([&] { return enemy->IsDead; }, 10));
}

}  // namespace
}  // namespace scenario
