#pragma once
// The two analytics services the game reports to: the publisher's level
// funnel and the progression service (progression and ad events). Their
// local default writes each call to the service log.

#include <string>

#include "platform/services/service_log.h"

namespace engine {

class PublisherAnalytics {
  public:
    explicit PublisherAnalytics(ServiceLog& log) : m_Log(log) {}
    void GameStarted();
    // `level` is the one-based level number the publisher counts in.
    void LevelStart(int level, int attempt);
    void LevelRestart(int level, int attempt);
    void LevelFail(int level, int attempt);
    void LevelComplete(int level, int attempt);

  private:
    void Level(const char* call, int level, int attempt);
    ServiceLog& m_Log;
};

// The progression service's own codes.
enum class ProgressionStatus : int { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AdAction : int {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4
};
enum class AdType : int { RewardedVideo = 2, Interstitial = 4, Banner = 6 };
enum class AdError : int {
    Undefined = 0,
    Unknown = 1,
    Offline = 2,
    NoFill = 3,
    InternalError = 4,
    InvalidRequest = 5,
    UnableToPrecache = 6
};

class ProgressionAnalytics {
  public:
    explicit ProgressionAnalytics(ServiceLog& log) : m_Log(log) {}
    void Initialize();
    bool Initialized() const { return m_Initialized; }
    void Progression(ProgressionStatus status, const std::string& name);
    void Ad(AdAction action, AdType type, const std::string& provider,
            const std::string& placement);
    void Ad(AdAction action, AdType type, const std::string& provider, const std::string& placement,
            AdError error);

  private:
    ServiceLog& m_Log;
    bool m_Initialized = false;
};

}  // namespace engine
