#pragma once
// ManagersBase: the registry of the scene's managers, set in authored data.
// Game code reaches every manager through its own singleton instance, not
// through these references; the registry exists so the scene says in one
// place which managers it has.

#include "framework/singletons/singleton.h"
#include "platform/core/ref.h"

class StorageManager;
class FeedbackManager;

namespace QuillfenSDK {

class AdsManager;
class AnalyticsManager;
class GameManager;
class HapticManager;
class PoolManager;
class JuiceManager;
class InputManager;
class SoundManager;
class Managers;

class ManagersBase : public Singleton<Managers> {
  public:
    engine::Ref<AdsManager> Ads;
    engine::Ref<AnalyticsManager> Analytics;
    engine::Ref<::StorageManager> Storage;
    engine::Ref<QuillfenSDK::GameManager> GameManager;
    engine::Ref<QuillfenSDK::HapticManager> HapticManager;
    engine::Ref<QuillfenSDK::PoolManager> PoolManager;
    engine::Ref<QuillfenSDK::JuiceManager> JuiceManager;
    engine::Ref<QuillfenSDK::InputManager> InputManager;
    engine::Ref<::FeedbackManager> FeedbackManager;
    engine::Ref<QuillfenSDK::SoundManager> SoundManager;

  protected:
    ManagersBase() = default;
    ManagersBase(const ManagersBase&) = default;
};

class Managers : public ManagersBase {};

}  // namespace QuillfenSDK
