// The shipped enemy and prop templates in the real game, headless: each loads
// without an error, is wired (weapons from the shipped settings, a charge
// dial, a breakable body whose fragments fly), and plays its part: a pistol
// enemy's bullet comes from its pooled bullets, a bomb blast takes out the
// enemies near it, a box and a window shatter.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/game_session.h"
#include "framework/config/game_config.h"
#include "framework/config/game_settings.h"
#include "framework/game_manager/game_manager.h"
#include "gameplay/breakables/bomb.h"
#include "gameplay/breakables/breakable.h"
#include "gameplay/breakables/breakable_window.h"
#include "gameplay/enemies/character_canvas.h"
#include "gameplay/enemies/enemy_melee.h"
#include "gameplay/enemies/enemy_ranged.h"
#include "gameplay/weapons/bullet.h"
#include "gameplay/weapons/weapons.h"
#include "platform/anim/pose_driver.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/loop/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/ui/image.h"
#include "tests/support/test_support.h"

using engine::GameObject;
using engine::Vector3;
using QuillfenSDK::GameManager;

namespace {

// A level whose hero is a plain object, so the shot is tested apart from the
// shipped levels' own content.
class StandInLevel : public QuillfenSDK::LevelBase {
  public:
    engine::Ref<engine::Component> hero;
    // The game reaches the hero through this override, so it gives null until a test fills in the
    // field.
    engine::Ref<engine::Component> PlayerComponent() const override { return hero; }
};
// Empty on purpose: the level refers to its hero as a component, so the plain object needs one to
// point at.
class HeroStandIn : public engine::Component {};

// Runs each test in its own full game session, with content from the source tree and a temporary
// folder for data. Tests spawn templates with Make and move time on with Frames.
class ShippedPrefabs : public ::testing::Test {
  protected:
    void SetUp() override {
        // The root comes first, as everything loaded below is looked up under it. The two shared
        // settings objects are then reset, so that nothing an earlier test left in them is used
        // here.
        engine::AssetDatabase::Global().SetRoot(testsupport::SourceDir() / "resources");
        QuillfenSDK::GameConfig::ResetInstance();
        QuillfenSDK::GameSettings::ResetInstance();
        arcblade::GameSession::RegisterTypes();
        arcblade::GameSessionOptions o;
        o.dataFolder = data.Path();
        session = std::make_unique<arcblade::GameSession>(std::move(o));
        ASSERT_TRUE(session->LoadMainScene());
        // One frame runs before the test body, so the main scene has had its first update.
        session->Engine().Frame();
    }
    // The session goes first, while the temporary folder it was given still exists.
    void TearDown() override { session.reset(); }

    // Records a failure and returns null when the template does not load, so callers have to check
    // before using the result. The quaternion has w first, so this is no rotation.
    GameObject* Make(const std::string& path, const Vector3& at) {
        auto t = engine::AssetDatabase::Global().Load<engine::TemplateAsset>(path);
        EXPECT_TRUE(t) << path;
        if (!t) return nullptr;
        return t->Instantiate(session->Engine().GetScene(), at, engine::Quaternion(1, 0, 0, 0));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            session->Engine().Frame();
    }

    // Declared before the session so that it is destroyed after it; members go in reverse order.
    testsupport::TempDir data;
    std::unique_ptr<arcblade::GameSession> session;
};

TEST_F(ShippedPrefabs, EnemyKindsLoadWiredWithTheirWeaponsAndShatterOnDeath) {
    struct Case {
        const char* path;
        eWeapon right, left;
        bool melee;
    } cases[] = {
        {"prefabs/enemy_pistol.json", eWeapon::Pistol, eWeapon::None, false},
        {"prefabs/enemy_rifle.json", eWeapon::Rifle, eWeapon::None, false},
        {"prefabs/enemy_knife.json", eWeapon::Knife, eWeapon::None, true},
        {"prefabs/enemy_sword_shield.json", eWeapon::Sword, eWeapon::Shield, true},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        // Steps x by 5 before each use, giving 5, 10, 15 and 20, so the enemies and their
        // fragments stay apart.
        GameObject* go = Make(c.path, {x += 5, 0, 0});
        ASSERT_TRUE(go);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        Enemy* enemy = go->GetComponent<Enemy>();
        ASSERT_TRUE(enemy);
        EXPECT_EQ(dynamic_cast<Enemy_Melee*>(enemy) != nullptr, c.melee);
        EXPECT_TRUE(go->CompareTag("Enemy"));
        // Stops the test here if a link is missing, since the lines below follow these references
        // without checking.
        ASSERT_TRUE(enemy->WeaponRight && enemy->m_Animator && enemy->m_Breakable &&
                    enemy->m_CharacterCanvas && enemy->m_Collider && enemy->m_Rigidbody);
        ASSERT_TRUE(enemy->WeaponRight->CurrentWeapon());
        EXPECT_EQ(enemy->WeaponRight->CurrentWeapon()->WeaponType(), c.right);
        EXPECT_TRUE(enemy->WeaponRight->CurrentWeapon()->GetGameObject().ActiveInHierarchy());
        // Having no left holder and having an empty one both count as None, so a template may
        // leave the holder out.
        Weapon* left = enemy->WeaponLeft ? enemy->WeaponLeft->CurrentWeapon() : nullptr;
        EXPECT_EQ(left ? left->WeaponType() : eWeapon::None, c.left);
        EXPECT_TRUE(enemy->m_Animator->GetComponent<engine::PoseDriver>());
        EXPECT_TRUE(enemy->m_CharacterCanvas->m_Rotator);
        EXPECT_TRUE(enemy->m_CharacterCanvas->m_FillableImage);

        enemy->Die();
        for (auto& piece : enemy->m_Breakable->m_Pieces) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->GetGameObject().ActiveInHierarchy());
        }
        EXPECT_FALSE(enemy->m_Animator->GetGameObject().ActiveSelf());
        // The same capture covers loading and dying, so an error logged while the body shatters
        // fails the case too.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(ShippedPrefabs, PistolEnemyFiresAPooledBulletAtTheHeroAndPosesItsArm) {
    GameManager& game = *GameManager::Instance();
    engine::Scene& scene = session->Engine().GetScene();
    // Stand the level down, so the shot counted is this enemy's.
    game.LevelObject()->SetActive(false);
    GameObject* levelObject = scene.CreateObject("Stand-in level");
    auto* level = levelObject->AddComponent<StandInLevel>();
    GameObject* heroObject = scene.CreateObject("Hero", &levelObject->GetTransform());
    heroObject->GetTransform().SetPosition({0, 0, 100});
    // The level must know its hero and the game must know the level before play starts, since the
    // enemy finds its target along that chain.
    level->hero = heroObject->AddComponent<HeroStandIn>();
    game.CurrentLevel = level;
    // A floor to stand on: an enemy falling out of the world would die first.
    GameObject* floor = scene.CreateObject("Floor", &levelObject->GetTransform());
    floor->GetTransform().SetPosition({0, -0.5f, 102});
    // Covers z from 92 to 112 with its top at y = 0, so both the hero at 100 and the enemy at 104
    // are over it.
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    // Four units from the hero, inside the pistol's range of 6, with the hero towards -z. That is
    // why the bullet's direction is checked for a z near -1.
    GameObject* go = Make("prefabs/enemy_pistol.json", {0, 0, 104});
    auto* enemy = go->GetComponent<Enemy>();
    engine::Transform* arm = go->GetTransform().Find("Model/Hips/ArmR");
    ASSERT_TRUE(arm);
    // Taken before play starts, so the later angle measures how far aiming has raised the arm from
    // its resting pose.
    const engine::Quaternion rest = arm->LocalRotation();
    game.SetGameState(eGameState::Playing);
    bool fired = false;
    // Stops at the first matching bullet, and the limit keeps the test from hanging if no shot
    // comes. Shooter and direction are both checked, so a bullet from elsewhere cannot pass for
    // this one.
    for (int i = 0; i < 200 && !fired; ++i) {
        Frames(1);
        for (Bullet* b : scene.FindObjectsOfType<Bullet>())
            fired = fired || (b->Shooter.Get() == go && b->direction.z < -0.99f);
    }
    EXPECT_TRUE(fired);
    // Just after the shot the dial eases back to nearly full.
    Frames(8);
    EXPECT_GT(enemy->m_CharacterCanvas->m_FillableImage->FillAmount(), 0.8f);
    EXPECT_TRUE(enemy->m_Animator->GetBool("Shoot"));
    EXPECT_GT(engine::math::Angle(rest, arm->LocalRotation()), 60.0f);  // aiming: arm raised
}

TEST_F(ShippedPrefabs, BombBoxAndWindowLoadAndShatter) {
    engine::LogCapture log;
    // The enemies stand 3 and 12 units from the bomb, one on each side of its blast radius. The
    // box, window and gun are spaced further along z so that each can be tested by itself.
    GameObject* bomb = Make("prefabs/bomb.json", {0, 0, 40});
    GameObject* near = Make("prefabs/enemy_knife.json", {3, 0, 40});
    GameObject* far = Make("prefabs/enemy_knife.json", {12, 0, 40});
    GameObject* box = Make("prefabs/box.json", {0, 0.5f, 50});
    GameObject* window = Make("prefabs/window.json", {0, 1, 60});
    GameObject* gun = Make("prefabs/gun.json", {0, 0, 70});
    ASSERT_TRUE(bomb && near && far && box && window && gun);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_TRUE(gun->CompareTag("Gun"));
    EXPECT_TRUE(box->CompareTag("Box"));

    Bomb* blast = bomb->GetComponent<Bomb>();
    ASSERT_FALSE(blast->m_BombParticles.empty());
    // Checked before the blast, so that playing effects afterwards are known to come from it.
    EXPECT_FALSE(blast->m_BombParticles[0]->IsPlaying());
    // The bomb is set off through its breakable, the same call the crate gets below; the effects
    // and the nearby kill must follow from that alone.
    blast->m_Breakable->Explode();
    for (auto& fx : blast->m_BombParticles)
        EXPECT_TRUE(fx->IsPlaying());
    EXPECT_TRUE(near->GetComponent<Enemy>()->IsDead);
    EXPECT_FALSE(far->GetComponent<Enemy>()->IsDead);

    Breakable* crate = box->GetComponent<Breakable>();
    ASSERT_TRUE(crate);
    crate->Explode();
    EXPECT_FALSE(crate->m_Collider->Enabled());
    for (auto& piece : crate->m_Pieces)
        EXPECT_TRUE(piece->GetGameObject().ActiveInHierarchy());

    auto* pane = window->GetComponent<BreakableWindow>();
    // The point given is one unit in front of the pane, which stands at z = 60.
    pane->Destroy({0, 1, 59});
    EXPECT_FALSE(window->ActiveSelf());
    // The broken version shows while the window object is inactive, so it cannot be a child of it:
    // an inactive parent would hide it.
    EXPECT_TRUE(pane->m_DestroyedObject->ActiveInHierarchy());
    // The broken pane is cleared away after a while, and 60 frames must be enough for that.
    Frames(60);
    EXPECT_FALSE(pane->m_DestroyedObject->ActiveInHierarchy());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
