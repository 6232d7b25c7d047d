#pragma once
// The outside services besides analytics: attribution, the social
// platform, ad mediation and the store's review prompt. Local defaults:
// every call is a line in the service log; nothing leaves the machine.
// Keys and tokens reach the log only as RedactedSecret.

#include <memory>
#include <string>

#include "platform/routines/routine.h"
#include "platform/services/service_log.h"

namespace engine {

struct AttributionConfig {
    std::string appToken;
    std::string environment = "production";
    bool allowSuppressLogLevel = true;
    std::string logLevel = "info";
    bool sendInBackground = true;
};

class AttributionService {
  public:
    explicit AttributionService(ServiceLog& log) : m_Log(log) {}
    void Start(const AttributionConfig& config);
    bool Started() const { return m_Started; }

  private:
    ServiceLog& m_Log;
    bool m_Started = false;
};

class SocialService {
  public:
    explicit SocialService(ServiceLog& log) : m_Log(log) {}
    void Initialize();

  private:
    ServiceLog& m_Log;
};

class AdMediationService {
  public:
    explicit AdMediationService(ServiceLog& log) : m_Log(log) {}
    void SetSdkKey(const std::string& key);
    void SetUserId(const std::string& id);
    void Initialize();

  private:
    ServiceLog& m_Log;
};

// What a review request hands back for the launch.
struct ReviewInfo {
    int flowId = 0;
};

// An asynchronous store call; the local store answers on the next frame.
class ReviewOperation : public AsyncOperation {
  public:
    bool IsDone() const override;
    bool HasError() const { return m_Error; }
    const ReviewInfo& Result() const { return m_Info; }

  private:
    friend class StoreReviewService;
    long long m_DoneAtFrame = 0;
    bool m_Error = false;
    ReviewInfo m_Info;
};

class StoreReviewService {
  public:
    explicit StoreReviewService(ServiceLog& log) : m_Log(log) {}
    std::shared_ptr<ReviewOperation> RequestReviewFlow();
    // `info` may be absent (a failed request): the store decides what to do.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const std::shared_ptr<ReviewInfo>& info);

  private:
    ServiceLog& m_Log;
    int m_NextFlow = 1;
};

}  // namespace engine
