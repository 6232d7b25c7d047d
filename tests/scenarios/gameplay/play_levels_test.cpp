// The shipped levels played headless through the real input manager: a
// launch that kills and wins, an enemy bullet, a bomb blast, a spinning
// spiked log that kills an enemy and wins the bomb level, a launch held by
// the arena's edge, the finish level won enemy by enemy, and its finish volume behind
// a headwind.

#include <gtest/gtest.h>

#include "framework/pool/pool_manager.h"
#include "gameplay/hazards/spike.h"
#include "platform/input/input.h"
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

// The first level is won in either aim mode. In the shipped drag mode every
// finger of the win lies on the screen, as a person's must; the pointer-ray
// mode puts the finger on the ground behind the hero, which for a long aim
// is below the bottom edge with the shipped camera (scripted input can go
// there, a person cannot, which is why the game ships the drag mode).
TEST_F(PlayLevels, TheFirstLevelIsWonInEitherAimModeAndByDragOnTheScreen) {
    for (bool pointerRay : {false, true}) {
        SCOPED_TRACE(pointerRay ? "pointer ray" : "as shipped");
        completed = false;
        auto play = Play(0);
        auto& input = QuillfenSDK::GameConfig::Instance()->Input;
        if (pointerRay) input.InputType = eInputType::Raycast;
        Enemy* enemy = play->EnemyNamed("Enemy Pistol");
        ASSERT_NE(enemy, nullptr);
        const float range = QuillfenSDK::GameConfig::Instance()->Player.MaxAimRange;
        if (!pointerRay) {
            const Vector2 finger = play->FingerFor(enemy->GetTransform().Position(), range);
            EXPECT_TRUE(finger.x >= 0 && finger.x <= float(engine::Screen::Width()) &&
                        finger.y >= 0 && finger.y <= float(engine::Screen::Height()))
                << "the finger at (" << finger.x << ", " << finger.y << ") is off the screen";
        }
        play->FlingTowards(enemy->GetTransform().Position(), 1.0f, range);
        EXPECT_TRUE(play->RunUntil([&] { return enemy->IsDead; }, 10));
        EXPECT_TRUE(completed);
    }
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

TEST_F(PlayLevels, ALaunchOverTheNearWallMeetsItsEdgeAndTheHeroLandsInside) {
    auto play = Play(0);
    const Vector3 hero = play->Hero().GetTransform().Position();
    play->FlingTowards(hero + Vector3(0, 0, -10));
    play->RunUntil([&] { return play->Hero().IsDead || play->Still(); }, 6);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(play->Hero().IsDead);
    EXPECT_GT(play->Hero().GetTransform().Position().z, -10.0f);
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

TEST_F(PlayLevels, TheBombAndTheSpinningSpikeLogWinTheBombLevelWithoutASwordStroke) {
    // The bomb level's guard stands with its back to a spiked log. The gun's
    // shot sets the bomb off under the group, and the floor button mid-field
    // sets the log spinning: its points catch the guard, an enemy killed by
    // an obstacle with the hero far away, and that last kill wins the level.
    auto play = Play(1);
    PlayerBehavior& hero = play->Hero();
    Enemy* guard = play->EnemyNamed("Guard");
    engine::GameObject* gun = play->Scene().FindObject("Gun");
    engine::GameObject* bomb = play->Scene().FindObject("Bomb");
    engine::GameObject* button = play->Scene().FindObject("Floor Button");
    engine::GameObject* log = play->Scene().FindObject("Spike");
    ASSERT_TRUE(guard && gun && bomb && button && log);
    Spike* spike = log->GetComponent<Spike>();
    ASSERT_NE(spike, nullptr);
    const engine::Quaternion rest = log->GetTransform().Rotation();

    play->FlingTowards(gun->GetTransform().Position(), 1.0f, 4);
    ASSERT_TRUE(play->RunUntil([&] { return hero.m_HasGun; }, 10));
    ASSERT_TRUE(play->RunUntil([&] { return play->Still(); }, 10));
    play->FlingTowards(bomb->GetTransform().Position());
    EXPECT_FALSE(hero.m_HasGun);
    EXPECT_FALSE(spike->m_IsActivated);
    EXPECT_FALSE(guard->IsDead) << "the log at rest leaves the guard standing";

    // Off to the button while the bullet flies.
    const Vector3 at = button->GetTransform().Position();
    play->FlingTowards(at, 1.0f, play->GroundDistance(at));
    EXPECT_TRUE(play->RunUntil([&] { return spike->m_IsActivated; }, 10));
    EXPECT_TRUE(play->RunUntil([&] { return guard->IsDead; }, 10));
    // Spinning about its own length, which stays where it was: the guard's
    // body does not knock the log askew.
    EXPECT_GT(engine::math::Angle(rest, log->GetTransform().Rotation()), 10.0f);
    EXPECT_LT(engine::math::Angle(log->GetTransform().Right(), {1, 0, 0}), 2.0f);
    EXPECT_GT(play->GroundDistance(guard->GetTransform().Position()), 5.0f);
    EXPECT_EQ(hero.m_AttackIndex, 0) << "no enemy met the swords";
    EXPECT_TRUE(play->RunUntil([&] { return completed; }, 5));
    EXPECT_EQ(play->TheLevel().CountAlive(), 0);
    EXPECT_FALSE(hero.IsDead);
    EXPECT_FALSE(failed);
}

TEST_F(PlayLevels, EveryEnemyOfTheFinishLevelFallsInTurnAndTheLevelIsWon) {
    // The route through the level a player takes: the near pistol, the
    // rifle before it has fired, across to the back, then the two blades
    // that came walking. Enemies fire on a cadence, so each strike goes as
    // soon as the aim is on its enemy.
    auto play = Play(2);
    for (const char* name : {"Enemy Pistol", "Enemy Rifle", "Enemy Pistol Back",
                             "Enemy Sword And Shield", "Enemy Knife"}) {
        Enemy* enemy = play->EnemyNamed(name);
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_TRUE(play->Strike(*enemy)) << "the aim never locked on to " << name;
        ASSERT_TRUE(play->RunUntil([&] { return enemy->IsDead || play->Hero().IsDead; }, 10))
            << name;
        ASSERT_FALSE(play->Hero().IsDead) << "on the way to " << name;
        EXPECT_TRUE(play->RunUntil([&] { return completed || play->Still(); }, 10)) << name;
    }
    EXPECT_EQ(play->TheLevel().CountAlive(), 0);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(play->StoredLevel(), 3);
}

TEST_F(PlayLevels, TheHeadwindAtTheFinishBlowsAStraightFlingShortAndALongerAimWins) {
    // The finish stands in the back corner among the enemies, and a fan by
    // it blows back at a hero coming from the middle: the hop that lands on
    // the finish in still air falls short in the wind. Aiming past the
    // finish beats the wind. The enemies stand down here, so the wind alone
    // decides.
    struct Case {
        const char* what;
        bool wind;
        float pastTheFinish;
        bool wins;
    };
    for (const Case& c : {Case{"still air", false, 0, true}, Case{"headwind", true, 0, false},
                          Case{"headwind, aimed long", true, 1.5f, true}}) {
        SCOPED_TRACE(c.what);
        completed = failed = false;
        auto play = Play(2);
        engine::GameObject* wind = play->Scene().FindObject("Wind Area");
        engine::GameObject* finish = play->Scene().FindObject("Finish");
        ASSERT_TRUE(wind && finish);
        wind->SetActive(c.wind);
        const Vector3 at = finish->GetTransform().Position();
        play->StandDownEnemies();
        play->Teleport(at + Vector3(4.2f, -at.y, 0));
        play->Frames(10);
        const Vector3 start = play->Hero().GetTransform().Position();
        play->FlingTowards(at, 1.0f, play->GroundDistance(at) + c.pastTheFinish);
        // Off the ground, then down again (the wind keeps a landed hero moving).
        EXPECT_TRUE(play->RunUntil([&] { return !play->Hero().m_IsGrounded; }, 1));
        EXPECT_TRUE(play->RunUntil([&] { return completed || play->Hero().m_IsGrounded; }, 10));
        EXPECT_EQ(completed, c.wins);
        EXPECT_FALSE(play->Hero().IsDead);
        if (c.wins) {
            EXPECT_EQ(play->StoredLevel(), 3);
            continue;
        }
        // Blown back out of the wind, the hero coasts to rest near where it
        // started, alive, with the level going on.
        EXPECT_GT(play->GroundDistance(at), 1.5f);
        EXPECT_TRUE(play->RunUntil([&] { return play->Still(); }, 30));
        EXPECT_LT(play->GroundDistance(start), 2.0f);
        EXPECT_EQ(play->Game().GameState(), eGameState::Playing);
        EXPECT_FALSE(play->Hero().IsDead);
    }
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
