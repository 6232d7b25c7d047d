// The HUD in the shipped scene: the coin reward credits exactly its amount
// whatever the coin count and frame rate, a reset mid-flight pays the rest
// and takes every coin back, the enemy row turns dead one icon per kill,
// and the joystick ring shows while a finger is down.

#include <cmath>
#include <vector>

#include "feedback/juice/juice_manager.h"
#include "feedback/juice/popup_text.h"
#include "framework/pool/pool_manager.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/level/level.h"
#include "platform/log/log.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/ui/game_fixture.h"
#include "ui/hud/hud_manager.h"

using namespace uitest;
using namespace QuillfenSDK;

namespace {

// Checks what the HUD draws against what the game has stored while rewards, kills, popups and
// touches play out. A reward enters through AnimateCoins, its coins travel from the Spawn
// rectangle to the money counter, and each landing raises the money event, so amount, callback and
// coins still out are checked together. Objects are looked up by their scene path after Start, and
// some results are read without running a frame, to show that they are settled inside the call
// itself.
class HudGameTest : public GameFixture {
  protected:
    // Coins of the reward pool that are out (active).
    int CoinsOut() {
        int out = 0;
        for (engine::Transform* t :
             Find("Managers/PoolManager/Pool Holder/CoinUI")->GetTransform().Children())
            out += t->GetGameObject().ActiveSelf() ? 1 : 0;
        // A coin that is out may hang under the counter's icon instead of the pool holder, so both
        // are searched. An object has one parent at a time, so no coin is counted twice.
        engine::GameObject* counter = Find("Interface/HUD Canvas/Top Bar/Money Counter/Icon");
        for (engine::Transform* t : counter->GetTransform().Children())
            out += t->GetGameObject().ActiveSelf() ? 1 : 0;
        return out;
    }
    engine::RectTransform& Spawn() {
        return *Get<engine::RectTransform>("Interface/HUD Canvas/Top Bar/Level Pill");
    }
};

TEST_F(HudGameTest, ARewardCreditsExactlyItsAmountWhateverTheCoinCountAndFrameRate) {
    // The landings fit a coin worth the reward divided by the cap, rounded up: 25 over 10 gives 3,
    // so eight coins pay 3 and a ninth pays the last 1. For 90 the value is 9 and all ten coins
    // are used.
    struct Row {
        int reward, maxCoins;
        double dt;
        int landings;
    } rows[] = {
        {3, 10, 1.0 / 60, 3},   {25, 10, 1.0 / 60, 9}, {90, 10, 1.0 / 20, 10},
        {25, 10, 1.0 / 144, 9}, {7, 1, 1.0 / 30, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.reward << " coins at most " << row.maxCoins << " dt " << row.dt);
        // The old game has to be gone before Start builds another on the same data folder. That
        // folder is kept between rows, so the starting money is read afresh each time.
        session.reset();
        Start({}, row.dt);
        // Set after Start and before the animation that uses it; the change lasts until the
        // fixture's destructor resets the configuration.
        GameConfig::Instance()->HUD.CoinUIAnimData.AmountCoins = row.maxCoins;
        const int before = Storage().PlayerMoney();
        int done = 0, landings = 0;
        auto token = StorageManagerBase::OnMoneyAmountChanged.Add([&](int) { ++landings; });
        HUDManager::Instance()->AnimateCoins(row.reward, Spawn(), [&] { ++done; });
        engine::Transform& icon =
            Find("Interface/HUD Canvas/Top Bar/Money Counter/Icon")->GetTransform();
        // Keeps the largest scale seen on any frame, because the icon's pop is brief and may be
        // over by the time the reward is done.
        float popped = 1;
        // Stops at the callback or after about ten simulated seconds, which is 200 frames at a
        // step of 1/20, so a reward that never finishes fails the checks below instead of hanging.
        for (int i = 0; i < int(10 / row.dt) && done == 0; ++i) {
            Frame();
            popped = std::max(popped, icon.LocalScale().x);
        }
        // A few more frames catch the pop of the last coin, and would reveal a second callback or
        // a late extra payment.
        for (int i = 0; i < 10; ++i) {
            Frame();
            popped = std::max(popped, icon.LocalScale().x);
        }
        EXPECT_GT(popped, 1.05f) << "the counter's icon pops as coins land";
        EXPECT_EQ(done, 1);
        EXPECT_EQ(landings, row.landings);
        EXPECT_EQ(Storage().PlayerMoney(), before + row.reward);
        EXPECT_EQ(Get<engine::Text>("Interface/HUD Canvas/Top Bar/Money Counter/Amount")->GetText(),
                  std::to_string(before + row.reward));
        EXPECT_EQ(CoinsOut(), 0);
        StorageManagerBase::OnMoneyAmountChanged.Remove(token);
    }
}

TEST_F(HudGameTest, OverlappingRewardsEachCreditExactlyTheirAmount) {
    Start();
    const int before = Storage().PlayerMoney();
    std::vector<int> done;
    HUDManager::Instance()->AnimateCoins(25, Spawn(), [&] { done.push_back(25); });
    Frame();
    Frame();
    // Starts two frames after the first reward, so both are in progress at once and each must keep
    // its own count.
    HUDManager::Instance()->AnimateCoins(10, Spawn(), [&] { done.push_back(10); });
    Seconds(10);
    EXPECT_EQ(Storage().PlayerMoney(), before + 35);
    EXPECT_EQ(done.size(), 2u) << "each reward's callback runs once";
    EXPECT_EQ(CoinsOut(), 0);

    // Settled by a reset while both fly: each still credits exactly its amount.
    HUDManager::Instance()->AnimateCoins(25, Spawn(), nullptr);
    Seconds(0.3f);
    HUDManager::Instance()->AnimateCoins(10, Spawn(), nullptr);
    Seconds(0.3f);
    Game().ResetGame();
    Seconds(3);
    // Two rounds of 25 and 10 make 70. The three seconds after the reset give any coin left flying
    // time to land and overpay.
    EXPECT_EQ(Storage().PlayerMoney(), before + 70);
    EXPECT_EQ(CoinsOut(), 0);
}

TEST_F(HudGameTest, AResetMidFlightPaysTheRestAndTakesEveryCoinBack) {
    Start();
    const int before = Storage().PlayerMoney();
    int done = 0;
    HUDManager::Instance()->AnimateCoins(25, Spawn(), [&] { ++done; });
    Seconds(0.3f);
    ASSERT_GT(CoinsOut(), 0) << "coins are flying";
    // Some of the reward must still be unpaid, otherwise the reset would have nothing to settle.
    ASSERT_LT(Storage().PlayerMoney(), before + 25);
    Game().ResetGame();
    // Read straight after ResetGame with no frame run, so the remainder is paid within that call.
    EXPECT_EQ(Storage().PlayerMoney(), before + 25);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(CoinsOut(), 0);
    Seconds(3);
    EXPECT_EQ(Storage().PlayerMoney(), before + 25) << "nothing paid twice";
    EXPECT_EQ(done, 1);
    // The coins are back under the pool holder, not merely switched off where they were.
    EXPECT_EQ(Find("Managers/PoolManager/Pool Holder/CoinUI")->GetTransform().ChildCount(), 10u);
}

TEST_F(HudGameTest, TheEnemyRowShowsOneIconPerEnemyAndTurnsThemDeadInKillOrder) {
    Start([](engine::SettingsStore& s) {
        s.SetInt("HighScoreLevel", 1);
        s.SetInt("CurrentLevel", 1);  // the second level: four enemies
    });
    Game().StartGame();
    Frame();
    Level* level = CurrentGameLevel();
    ASSERT_TRUE(level);
    const int enemies = level->EnemyCount();
    // The loop below needs at least one kill that does not complete the level.
    ASSERT_GE(enemies, 2);
    auto icon = [&](int k) {
        return Get<engine::Image>("Interface/Menu Canvas/Screen_InGame/Enemy Row/Enemy Icon " +
                                  std::to_string(k));
    };
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(icon(k)->GetGameObject().ActiveSelf(), k < enemies) << k;
    const engine::Color alive = icon(0)->GetColor();
    // Kill from the back of the roster: the icons still fill from the left.
    for (int killed = 1; killed < enemies; ++killed) {
        // With four enemies this kills indices 3, 2 and 1 while icons 0, 1 and 2 turn dead, so an
        // icon stands for the number of kills and not for a particular enemy. Index 0 is left for
        // the completing kill.
        level->Enemies[enemies - killed]->Die();
        Seconds(0.3f);
        for (int k = 0; k < enemies; ++k)
            EXPECT_EQ(icon(k)->GetColor() == alive, k >= killed)
                << "kill " << killed << " icon " << k;
        EXPECT_NEAR(icon(killed - 1)->GetTransform().LocalScale().x, 1, 1e-3f)
            << "the punch settled";
    }
    EXPECT_EQ(Game().GameState(), eGameState::Playing);
    level->Enemies[0]->Die();
    EXPECT_EQ(Game().GameState(), eGameState::Completed);
    // The completing kill hides the row from inside its own event; its icon
    // is marked all the same.
    Seconds(0.3f);
    for (int k = 0; k < enemies; ++k)
        EXPECT_NE(icon(k)->GetColor(), alive) << "icon " << k << " after the completing kill";
}

TEST_F(HudGameTest, APopupTextRisesUprightFromItsPoolAndGoesBack) {
    Start();
    engine::Transform& holder = Find("Managers/PoolManager/Pool Holder/PopupText")->GetTransform();
    JuiceManager::Instance()->PopupText({0, 1, 0}, {0, 3, 0}, "+5", {1, 0.8f, 0.2f, 1}, 0.5f);
    PopupText* popup = nullptr;
    // The popup stays under its pool holder while shown, so the active child is the one just
    // taken.
    for (engine::Transform* t : holder.Children())
        if (t->GetGameObject().ActiveSelf()) popup = t->GetGameObject().GetComponent<PopupText>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->m_TextMesh->GetText(), "+5");
    EXPECT_EQ(popup->m_TextMesh->GetColor(), (engine::Color{1, 0.8f, 0.2f, 1}));
    Seconds(0.25f);
    const float y = popup->GetTransform().Position().y;
    // The text climbs from 1 to 3. Out-quad at half time covers 1 - 0.5 * 0.5 = 0.75 of the way,
    // about 2.5, where a steady climb would only be at 2.
    EXPECT_GT(y, 2.0f) << "out-quad: more than half way at half time";
    EXPECT_LT(y, 3.0f);
    EXPECT_TRUE(engine::math::Approximately(popup->GetTransform().Rotation(),
                                            engine::Quaternion(1, 0, 0, 0)));
    // Brings the total to 0.6 seconds, past the popup's duration of 0.5.
    Seconds(0.35f);
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf()) << "back in its pool";
    // A pool that does not exist is reported, and nothing breaks.
    engine::LogCapture log;
    JuiceManager::Instance()->PopupText(ePoolType::Gun, {0, 0, 0}, {0, 1, 0}, "x", {1, 1, 1, 1},
                                        0.2f);
    EXPECT_GT(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(HudGameTest, TheJoystickRingShowsCentredWhileAFingerIsDown) {
    Start();
    Game().StartGame();
    Frame();
    engine::GameObject* ring = Find("Interface/HUD Canvas/Joystick/Joystick Ring");
    auto* knob =
        Get<engine::RectTransform>("Interface/HUD Canvas/Joystick/Joystick Ring/Joystick Knob");
    EXPECT_FALSE(ring->ActiveSelf());
    script->MovePointer({270, 400});
    script->PressPointer();
    Frame();
    EXPECT_TRUE(ring->ActiveSelf());
    EXPECT_EQ(knob->AnchoredPosition(), (engine::Vector2{0, 0}));
    // Dragging before letting go checks that the ring also hides when the finger lifts away from
    // where it came down.
    script->MovePointer({300, 300});
    Frame();
    script->ReleasePointer();
    Frame();
    EXPECT_FALSE(ring->ActiveSelf());
}

}  // namespace
