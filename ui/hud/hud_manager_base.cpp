/*
 * Shows the level caption, passes touch presses and releases to the input manager, and pays coin
 * rewards through flying sprites. AnimateCoins records a reward and starts a routine per sprite;
 * the routine waits its turn and launches a pooled coin, whose landing leads through ReceiveCoins
 * to CreditOneCoin and the stored money. These steps pass a reward by id, because the vector
 * holding it can move or drop entries while coins fly. SettleCoins cuts this path short on a reset
 * or disable and pays the remainder at once.
 */
#include "ui/hud/hud_manager_base.h"

#include <algorithm>
#include <cmath>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/pool/pool_manager.h"
#include "framework/storage/storage_manager.h"
#include "input/input_manager.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/buttons/extended_button.h"
#include "ui/hud/hud_manager.h"
#include "ui/money/coin_lerp_anim.h"
#include "ui/money/money_updater.h"

namespace QuillfenSDK {

const HUDVariablesEditor& HUDManagerBase::m_HUDVars() {
    static const HUDVariablesEditor kDefaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->HUD : kDefaults;
}

// The stored level counts from zero, so 0 reads "Level 1". A negative level shows the tutorial
// caption instead, provided one is set.
std::string HUDManagerBase::LevelString() const {
    const int level = StorageManager::Instance()->CurrentLevel();
    const std::string& tutorial = m_HUDVars().TutorialCaption;
    if (level < 0 && !tutorial.empty()) return tutorial;
    return "Level " + std::to_string(level + 1);
}

void HUDManagerBase::OnEnable() {
    if (ExtendedButton* button = m_InputButton.Get()) {
        button->OnDownEvent.Add<&HUDManagerBase::InputDown>(this);
        button->OnUpEvent.Add<&HUDManagerBase::InputUp>(this);
    }
    GameManagerBase::OnLevelReset.Add<&HUDManagerBase::OnReset>(this);
    OnReset();
}

void HUDManagerBase::OnDisable() {
    Singleton<HUDManager>::OnDisable();
    // Switched off (or torn down with the scene): pay what is owed, but leave
    // the coins where they are; they land on their own and credit nothing more.
    SettleCoins(false);
    if (ExtendedButton* button = m_InputButton.Get()) {
        button->OnDownEvent.Remove<&HUDManagerBase::InputDown>(this);
        button->OnUpEvent.Remove<&HUDManagerBase::InputUp>(this);
    }
    GameManagerBase::OnLevelReset.Remove<&HUDManagerBase::OnReset>(this);
}

void HUDManagerBase::OnReset() {
    SettleCoins(true);
    UpdateCurrentLevelText();
}

void HUDManagerBase::InputDown(const engine::PointerEventData&) {
    InputManager::Instance()->InputDown();
}

void HUDManagerBase::InputUp(const engine::PointerEventData&) {
    InputManager::Instance()->InputUp();
}

void HUDManagerBase::UpdateCurrentLevelText() {
    if (engine::Text* text = m_LevelText.Get()) text->SetText(LevelString());
}

}  // namespace QuillfenSDK

namespace QuillfenSDK {

void HUDManagerBase::AnimateCoins(int i_CoinAmount, engine::RectTransform& i_SpawnRectTransform,
                                  std::function<void()> i_Callback) {
    MoneyUpdater* updater = m_CoinUpdater.Get();
    AnimateCoins(i_CoinAmount, updater, i_SpawnRectTransform,
                 updater ? updater->MoneyTarget() : nullptr, std::move(i_Callback), nullptr);
}

void HUDManagerBase::AnimateCoins(int i_CoinAmount, MoneyUpdater* i_TargetUpdater,
                                  engine::RectTransform& i_SpawnRectTransform,
                                  engine::RectTransform* i_TargetRectTransform,
                                  std::function<void()> i_Callback,
                                  engine::RectTransform* i_Parent) {
    // Zero and negative amounts end here: no reward is recorded and the callback does not run.
    if (i_CoinAmount < 1) {
        engine::Log::Error("HUDManager.AnimateCoins: a reward of {} coins; nothing to fly",
                           i_CoinAmount);
        return;
    }
    const Animation::CoinUIAnimData& anim = m_HUDVars().CoinUIAnimData;
    // At least one sprite, so that a reward always lands whatever is authored.
    int sprites = std::max(1, std::min(anim.AmountCoins, i_CoinAmount));
    // Both divisions round up, so the sprites together cover the whole reward and the last may
    // carry less. With 10 coins and 4 sprites, per is 3 and count is 4, landing 3, 3, 3 and 1;
    // with 6 sprites, per is 2 and count drops to 5.
    int per =
        static_cast<int>(std::ceil(static_cast<float>(i_CoinAmount) / static_cast<float>(sprites)));
    int count =
        static_cast<int>(std::ceil(static_cast<float>(i_CoinAmount) / static_cast<float>(per)));
    CoinReward& reward = m_RewardsInFlight.emplace_back();
    // Incremented before use, so ids start at 1 and 0 can mean "no reward" in ReceiveCoins.
    reward.m_Id = ++m_NextRewardId;
    reward.m_FullAmountCoinsToReceive = i_CoinAmount;
    reward.m_AmountCoinsReceivedPerAnim = per;
    reward.m_CoinAnimCallback = std::move(i_Callback);
    const int id = reward.m_Id;
    if (!i_TargetUpdater || !i_TargetUpdater->MoneyTarget()) {
        // Nowhere to fly to: the reward is still paid.
        engine::Log::Error(
            "HUDManager.AnimateCoins: no money counter to fly to; the reward is credited at once");
        // Raising the share to the full amount makes the single CreditOneCoin call pay everything,
        // drop the entry and run the callback before this method returns.
        reward.m_AmountCoinsReceivedPerAnim = i_CoinAmount;
        CreditOneCoin(id);
        return;
    }
    // Sprite i starts i delays after the first. The raw pointers become Ref handles in the
    // routine's parameters, so each can be checked after the wait.
    for (int i = 0; i < count; ++i)
        StartRoutine(CoinRoutine(id, anim.DelayBetweenCoins * static_cast<float>(i),
                                 i_TargetUpdater, &i_SpawnRectTransform, i_TargetRectTransform,
                                 i_Parent));
}

HUDManagerBase::CoinReward* HUDManagerBase::FindReward(int i_Reward) {
    for (CoinReward& reward : m_RewardsInFlight)
        if (reward.m_Id == i_Reward) return &reward;
    return nullptr;
}

engine::Routine HUDManagerBase::CoinRoutine(
    int i_Reward, float i_Delay, engine::Ref<MoneyUpdater> i_TargetUpdater,
    engine::Ref<engine::RectTransform> i_SpawnRectTransform,
    engine::Ref<engine::RectTransform> i_TargetRectTransform,
    engine::Ref<engine::RectTransform> i_Parent) {
    co_await engine::WaitForSeconds(i_Delay);
    // Resolved only after the wait, since the counter or the spawn rectangle may have been
    // destroyed meanwhile; the flight's end point is read from the counter again for the same
    // reason.
    MoneyUpdater* updater = i_TargetUpdater.Get();
    engine::RectTransform* spawn = i_SpawnRectTransform.Get();
    engine::RectTransform* target = updater ? updater->MoneyTarget() : nullptr;
    engine::GameObject* go = PoolManager::Instance()->Dequeue(ePoolType::CoinUI);
    Animation::CoinLerpAnim* coin = go ? go->GetComponent<Animation::CoinLerpAnim>() : nullptr;
    if (!coin || !spawn || !target) {
        // The pool logged why it had no coin; this coin's share is paid at once.
        if (go && !coin)
            engine::Log::Error("HUDManager: the CoinUI pool's object '{}' has no CoinLerpAnim",
                               go->Name());
        if (go) PoolManager::Instance()->Queue(ePoolType::CoinUI, go);
        CreditOneCoin(i_Reward);
        co_return;
    }
    m_DummyCoinLerpAnim = coin;
    m_CoinsInFlight.push_back({coin, i_Reward});
    engine::RectTransform* parent = i_Parent.Get() ? i_Parent.Get() : i_TargetRectTransform.Get();
    if (parent) go->GetTransform().SetParent(&parent->GetTransform(), true);
    // Through a handle: the HUD may be gone by the time the coin lands.
    engine::Ref<HUDManagerBase> self(this);
    coin->Animate(*spawn, *target, m_HUDVars().CoinUIAnimData.AnimData,
                  [self](Animation::SpriteLerpAnim& landed) {
                      if (HUDManagerBase* hud = self.Get()) hud->ReceiveCoins(landed);
                  });
}

void HUDManagerBase::ReceiveCoins(Animation::SpriteLerpAnim& i_Coin) {
    // A coin settled already (by a reset or a switched-off HUD) credits nothing.
    int reward = 0;
    std::erase_if(m_CoinsInFlight, [&](const CoinInFlight& c) {
        if (c.coin.Get() != &i_Coin) return c.coin.IsNull();
        reward = c.reward;
        return true;
    });
    // The sprite goes back whether or not it still pays, and before crediting, so it is already
    // queued when a finished reward's callback runs.
    PoolManager::Instance()->Queue(ePoolType::CoinUI, &i_Coin.GetGameObject());
    if (reward != 0) CreditOneCoin(reward);
}

// Pays one sprite's share. For 10 coins at 3 per sprite the remainder runs 7, 4, 1, -2; min cuts
// the last credit to 1, and a remainder of zero or below ends the reward. An id no longer on
// record is ignored.
void HUDManagerBase::CreditOneCoin(int i_Reward) {
    CoinReward* reward = FindReward(i_Reward);
    if (!reward) return;
    int credit = std::min(reward->m_FullAmountCoinsToReceive, reward->m_AmountCoinsReceivedPerAnim);
    reward->m_FullAmountCoinsToReceive -= reward->m_AmountCoinsReceivedPerAnim;
    std::function<void()> done;
    if (reward->m_FullAmountCoinsToReceive <= 0) {
        // The callback is moved out before its entry is erased and called last, after the money is
        // stored: it may start another reward, which changes m_RewardsInFlight.
        done = std::move(reward->m_CoinAnimCallback);
        std::erase_if(m_RewardsInFlight, [&](const CoinReward& r) { return r.m_Id == i_Reward; });
    }
    if (credit > 0) {
        StorageManager* storage = StorageManager::Instance();
        storage->SetPlayerMoney(storage->PlayerMoney() + credit);
    }
    if (done) done();
}

void HUDManagerBase::SettleCoins(bool i_ReturnCoins) {
    // Stopping the routines also drops sprites still waiting for their delay; their shares are
    // part of the remainder paid below.
    StopAllRoutines();
    if (i_ReturnCoins && !m_CoinsInFlight.empty() && !PoolManager::IsInstanceNull()) {
        PoolManager* pool = PoolManager::Instance();
        for (const CoinInFlight& flying : m_CoinsInFlight)
            if (Animation::CoinLerpAnim* coin = flying.coin.Get())
                if (coin->GetGameObject().ActiveSelf())
                    pool->Queue(ePoolType::CoinUI, &coin->GetGameObject());
    }
    // With the list empty, a coin that still lands afterwards goes back to the pool but credits
    // nothing, so nothing is paid twice.
    m_CoinsInFlight.clear();
    // Taken out first: a callback may start the next reward.
    std::vector<CoinReward> owed = std::move(m_RewardsInFlight);
    m_RewardsInFlight.clear();
    for (CoinReward& reward : owed) {
        if (reward.m_FullAmountCoinsToReceive > 0) {
            StorageManager* storage = StorageManager::Instance();
            storage->SetPlayerMoney(storage->PlayerMoney() + reward.m_FullAmountCoinsToReceive);
        }
        if (reward.m_CoinAnimCallback) reward.m_CoinAnimCallback();
    }
}

}  // namespace QuillfenSDK
