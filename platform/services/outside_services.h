#pragma once
// OutsideServices: every outside service the game talks to, with the device
// identifier they see, over one service log. The session makes one for the
// run; the newest one made is Current(). Without one (a unit test that
// builds no session) Current() is a stand-in that keeps no file.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/services/analytics_services.h"
#include "platform/services/platform_services.h"
#include "platform/services/service_log.h"

namespace engine {

class OutsideServices {
  public:
    // analytics.jsonl and install_id live in `dataFolder`; empty: no files.
    explicit OutsideServices(const std::filesystem::path& dataFolder);
    ~OutsideServices();
    OutsideServices(const OutsideServices&) = delete;
    OutsideServices& operator=(const OutsideServices&) = delete;

    static OutsideServices& Current();

    static constexpr const char* kLogFile = "analytics.jsonl";

    ServiceLog& Log() { return m_Log; }
    PublisherAnalytics& Publisher() { return m_Publisher; }
    ProgressionAnalytics& Progression() { return m_Progression; }
    AttributionService& Attribution() { return m_Attribution; }
    SocialService& Social() { return m_Social; }
    AdMediationService& AdMediation() { return m_AdMediation; }
    StoreReviewService& StoreReview() { return m_StoreReview; }
    // The random install id, never a hardware id.
    const std::string& DeviceUniqueIdentifier() const { return m_InstallId; }

  private:
    ServiceLog m_Log;
    std::string m_InstallId;
    PublisherAnalytics m_Publisher{m_Log};
    ProgressionAnalytics m_Progression{m_Log};
    AttributionService m_Attribution{m_Log};
    SocialService m_Social{m_Log};
    AdMediationService m_AdMediation{m_Log};
    StoreReviewService m_StoreReview{m_Log};
    struct StandIn {};
    // The stand-in of Current(): joins no context.
    explicit OutsideServices(StandIn);
    std::optional<ContextSlot<&EngineContext::services>> m_Slot;
};

}  // namespace engine
