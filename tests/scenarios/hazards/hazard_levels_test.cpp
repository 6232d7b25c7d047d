// Hazards in the shipped game: their templates load clean and wired, the
// floor button of the finish level sets off the spike wall that kills the
// enemy beside it and shatters the box (and the level is still won at the
// finish), and the saw of the bomb level (its hazard strip scrolling) kills
// a hero launched into it.

#include <gtest/gtest.h>

#include "gameplay/breakables/breakable.h"
#include "gameplay/hazards/obstacle.h"
#include "gameplay/hazards/spike.h"
#include "gameplay/hazards/spike_wall.h"
#include "gameplay/hazards/trigger_button.h"
#include "gameplay/hazards/wind_area.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "tests/scenarios/gameplay/level_play.h"
#include "tests/support/test_support.h"

namespace scenario {
namespace {

class HazardLevels : public ::testing::Test {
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
    bool completed = false;
    engine::Event<>::Token completedToken =
        GameManager::OnLevelCompleted.Add([this] { completed = true; });
    ~HazardLevels() override { GameManager::OnLevelCompleted.Remove(completedToken); }
};

TEST_F(HazardLevels, TheTemplatesLoadWithoutAnErrorAndWired) {
    auto play = Play(0);
    engine::LogCapture log;
    auto make = [&](const char* path) {
        auto t = engine::AssetDatabase::Global().Load<engine::TemplateAsset>(path);
        EXPECT_TRUE(t) << path;
        return t ? t->Instantiate(play->Scene(), {0, 0, 60}, engine::Quaternion(1, 0, 0, 0))
                 : nullptr;
    };
    engine::GameObject* saw = make("prefabs/obstacle.json");
    engine::GameObject* spike = make("prefabs/spike.json");
    engine::GameObject* wall = make("prefabs/spike_wall.json");
    engine::GameObject* button = make("prefabs/floor_button.json");
    engine::GameObject* wind = make("prefabs/wind_area.json");
    ASSERT_TRUE(saw && spike && wall && button && wind);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << log.Texts(engine::LogLevel::Error)[0];
    EXPECT_TRUE(
        saw->GetComponent<Obstacle>()->m_ObjectToMove->GetGameObject().CompareTag("Obstacle"));
    EXPECT_TRUE(spike->GetComponent<Spike>()->m_Rigidbody);
    EXPECT_EQ(wall->GetComponent<SpikeWall>()->m_Traps.size(), 3u);
    for (const auto& s : wall->GetComponent<SpikeWall>()->m_Traps)
        EXPECT_TRUE(s->GetGameObject().CompareTag("Obstacle"));
    EXPECT_TRUE(button->GetComponent<TriggerButton>()->m_ButtonMesh);
    EXPECT_TRUE(button->GetComponent<TriggerButton>()->m_PressedFx);
    EXPECT_GT(wind->GetComponent<WindArea>()->m_Force, 0);
}

TEST_F(HazardLevels, TheFloorButtonsSpikeWallKillsTheEnemyBesideItAndTheFinishIsFarOff) {
    auto play = Play(2);
    engine::GameObject* button = play->Scene().FindObject("Floor Button");
    engine::GameObject* finish = play->Scene().FindObject("Finish");
    Enemy* enemy = play->EnemyNamed("Enemy Pistol");
    ASSERT_TRUE(button && finish && enemy);
    bool boxBroke = false;
    play->Scene().FindObject("Box 1")->GetComponent<Breakable>()->OnExplode.Add(
        [&] { boxBroke = true; });

    SpikeWall* wall = play->Scene().FindObject("Spike Wall")->GetComponent<SpikeWall>();
    const engine::Transform& spike = *wall->m_Traps[1];
    const Vector3 at = button->GetTransform().Position();
    play->FlingTowards(at, 1.0f, play->GroundDistance(at));
    EXPECT_TRUE(play->RunUntil([&] { return enemy->IsDead; }, 10));
    // Killed by the thrust, with the spikes out.
    EXPECT_GT(spike.LocalPosition().z, 1.0f);
    EXPECT_TRUE(boxBroke);
    EXPECT_FALSE(play->Hero().IsDead);

    play->RunUntil([&] { return play->Still(); }, 10);
    ASSERT_FALSE(play->Hero().IsDead);
    // The finish waits at the back among the other enemies, out of a
    // launch's reach from here and from the start.
    const float longest = QuillfenSDK::GameConfig::Instance()->Player.MaxAimRange;
    const Vector3 goal = finish->GetTransform().Position();
    EXPECT_GT(play->GroundDistance(goal), longest);
    EXPECT_FALSE(completed);
}

TEST_F(HazardLevels, TheSawOfTheBombLevelKillsAHeroLaunchedIntoIt) {
    auto play = Play(1);
    engine::GameObject* saw = play->Scene().FindObject("Saw");
    ASSERT_NE(saw, nullptr);
    // The blade runs to and fro by itself.
    engine::Transform& blade = saw->GetComponent<Obstacle>()->m_ObjectToMove->GetTransform();
    const Vector3 before = blade.Position();
    // And the hazard strip under it scrolls its stripes, on a mesh of its own.
    auto* strip = play->Scene().FindObject("HazardStrip")->GetComponent<engine::MeshRenderer>();
    const engine::Vector2 stripe = strip->Mesh()->uvs[0];
    play->Frames(30);
    EXPECT_GT(engine::math::Distance(blade.Position(), before), 0.01f);
    EXPECT_NE(strip->Mesh(), strip->SharedMesh());
    EXPECT_GT(std::fabs(strip->Mesh()->uvs[0].x - stripe.x), 0.1f);

    const Vector3 rail = saw->GetTransform().Position();
    play->FlingTowards(rail, 1.0f, play->GroundDistance(rail));
    EXPECT_TRUE(play->RunUntil([&] { return play->Hero().IsDead; }, 15));
}

}  // namespace
}  // namespace scenario
