// A game session: the engine context it opens and closes, and what class-level
// events hold once it is gone.

#include <gtest/gtest.h>

#include <typeinfo>

#include "app/game_session.h"
#include "framework/game_manager/game_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/core/event.h"
#include "platform/input/input_system.h"
#include "platform/physics/physics_world.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/tween/tween_manager.h"
#include "tests/support/shipped_game.h"
#include "tests/support/test_support.h"

namespace {

class GameSessionTest : public ::testing::Test {
  protected:
    void SetUp() override { testsupport::UseShippedGame(); }
    void TearDown() override { engine::AssetDatabase::Global().SetRoot({}); }
    // A session that loads the main scene, plays a level to a win and resets.
    void Play();
};

// Everything that subscribed during play has let go (or was destroyed, which
// makes its handlers skip themselves): the next session starts clean.
TEST_F(GameSessionTest, AfterASessionEveryClassLevelEventIsEmptyAndNoFacilityIsCurrent) {
    // Twice: the first also fills the asset cache (templates hold objects).
    size_t objectsAfter[2] = {0, 0};
    for (size_t& objects : objectsAfter) {
        Play();
        engine::EventBase::ForEach([](const engine::EventBase& e) {
            EXPECT_EQ(e.Count(), 0u)
                << "an event of type " << typeid(e).name() << " still reaches a subscriber";
        });
        EXPECT_EQ(engine::Engine::CurrentOrNull(), nullptr);
        EXPECT_EQ(engine::PhysicsWorld::Current(), nullptr);
        EXPECT_EQ(engine::TweenManager::CurrentOrNull(), nullptr);
        EXPECT_EQ(engine::InputSystem::Current(), nullptr);
        objects = engine::ObjectRegistry::LiveCount();
    }
    EXPECT_EQ(objectsAfter[1], objectsAfter[0]) << "a session leaves no objects behind";
}

void GameSessionTest::Play() {
    testsupport::TempDir data;  // a first start each time: the same level loads
    {
        arcblade::GameSessionOptions options;
        options.dataFolder = data.Path();
        arcblade::GameSession session(std::move(options));
        EXPECT_EQ(&engine::Engine::Current(), &session.Engine());
        EXPECT_EQ(engine::PhysicsWorld::Current(), &session.Physics());
        EXPECT_EQ(engine::TweenManager::CurrentOrNull(), &session.Tweens());
        EXPECT_EQ(engine::InputSystem::Current(), &session.Input());
        EXPECT_EQ(engine::RoutineScheduler::Current(), &session.Engine().Routines());
        ASSERT_TRUE(session.LoadMainScene());
        auto* game = QuillfenSDK::GameManager::Instance();
        session.Engine().Run(3);
        game->StartGame();
        session.Engine().Run(30);
        game->LevelCompleted();
        game->ResetGame();
        session.Engine().Run(3);
        size_t subscribed = 0;
        engine::EventBase::ForEach([&](const engine::EventBase& e) { subscribed += e.Count(); });
        EXPECT_GT(subscribed, 0u) << "the managers listen to each other while playing";
    }
}

}  // namespace
