#pragma once
// HUDManagerBase: the heads-up display above the menu screens. It owns the
// full-screen touch area (the only way touches reach the game: its presses
// and releases go to the input manager) and the level caption, refreshed at
// every level reset.

#include <functional>
#include <string>
#include <vector>

#include "framework/singletons/singleton.h"
#include "platform/core/ref.h"
#include "platform/routines/routine.h"

namespace engine {
class RectTransform;
class Text;
struct PointerEventData;
}  // namespace engine

namespace QuillfenSDK {

class ExtendedButton;
class HUDManager;
class MoneyUpdater;
namespace Animation {
class CoinLerpAnim;
class SpriteLerpAnim;
}  // namespace Animation
struct HUDVariablesEditor;

class HUDManagerBase : public Singleton<HUDManager> {
  public:
    engine::Ref<ExtendedButton> m_InputButton;
    engine::Ref<engine::Text> m_LevelText;
    // The money counter, and where reward coins fly by default.
    engine::Ref<MoneyUpdater> m_CoinUpdater;

    // One reward in flight: the part not yet credited, each landing coin's
    // credit and what runs once all is in. Rewards that overlap keep their own
    // counts, so each credits exactly its amount.
    struct CoinReward {
        int m_Id = 0;
        int m_FullAmountCoinsToReceive = 0;
        int m_AmountCoinsReceivedPerAnim = 0;
        std::function<void()> m_CoinAnimCallback;
    };
    // The coin last taken from the pool.
    engine::Ref<Animation::CoinLerpAnim> m_DummyCoinLerpAnim;
    // In the order they were started.
    std::vector<CoinReward> m_RewardsInFlight;

    // "Level " and the one-based stored level.
    virtual std::string LevelString() const;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnReset();

    void InputDown(const engine::PointerEventData& i_PointerEventData);
    void InputUp(const engine::PointerEventData& i_PointerEventData);
    void UpdateCurrentLevelText();

    // Flies up to the configured number of pooled coins from the spawn
    // rectangle to the counter's icon; each credits its share of the reward
    // to the stored money as it lands, so the total credited is the reward.
    void AnimateCoins(int i_CoinAmount, engine::RectTransform& i_SpawnRectTransform,
                      std::function<void()> i_Callback);
    void AnimateCoins(int i_CoinAmount, MoneyUpdater* i_TargetUpdater,
                      engine::RectTransform& i_SpawnRectTransform,
                      engine::RectTransform* i_TargetRectTransform,
                      std::function<void()> i_Callback, engine::RectTransform* i_Parent);
    void ReceiveCoins(Animation::SpriteLerpAnim& i_Coin);
    // Credits at once what the reward in flight has not credited yet (a reset
    // or a switched-off HUD loses no money), and with i_ReturnCoins takes its
    // flying coins back to the pool.
    void SettleCoins(bool i_ReturnCoins);

  protected:
    HUDManagerBase() = default;
    HUDManagerBase(const HUDManagerBase&) = default;
    static const HUDVariablesEditor& m_HUDVars();

  private:
    struct CoinInFlight {
        engine::Ref<Animation::CoinLerpAnim> coin;
        int reward = 0;
    };
    engine::Routine CoinRoutine(int i_Reward, float i_Delay,
                                engine::Ref<MoneyUpdater> i_TargetUpdater,
                                engine::Ref<engine::RectTransform> i_SpawnRectTransform,
                                engine::Ref<engine::RectTransform> i_TargetRectTransform,
                                engine::Ref<engine::RectTransform> i_Parent);
    CoinReward* FindReward(int i_Reward);
    void CreditOneCoin(int i_Reward);
    // Coins taken from the pool and not landed yet, each with its reward.
    std::vector<CoinInFlight> m_CoinsInFlight;
    int m_NextRewardId = 0;
};

}  // namespace QuillfenSDK
