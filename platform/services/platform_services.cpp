/*
 * Records service calls in the log and gives review requests a frame-based completion. A review
 * operation is finished by the frame counter alone: IsDone compares it with the frame fixed when
 * the operation was made, so no callback or update is needed.
 */
#include "platform/services/platform_services.h"

#include "platform/time/time.h"

namespace engine {

void AttributionService::Start(const AttributionConfig& c) {
    m_Started = true;
    m_Log.Append("attribution", "Start",
                 {{"appToken", RedactedSecret(c.appToken)},
                  {"environment", c.environment},
                  {"allowSuppressLogLevel", c.allowSuppressLogLevel},
                  {"logLevel", c.logLevel},
                  {"sendInBackground", c.sendInBackground}});
}

void SocialService::Initialize() {
    m_Log.Append("social", "Initialize");
}

void AdMediationService::SetSdkKey(const std::string& key) {
    m_Log.Append("adMediation", "SetSdkKey", {{"key", RedactedSecret(key)}});
}
void AdMediationService::SetUserId(const std::string& id) {
    m_Log.Append("adMediation", "SetUserId", {{"userId", id}});
}
void AdMediationService::Initialize() {
    m_Log.Append("adMediation", "Initialize");
}

bool ReviewOperation::IsDone() const {
    return Time::FrameCount() >= m_DoneAtFrame;
}

std::shared_ptr<ReviewOperation> StoreReviewService::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    // A request made in frame 10 is done from frame 11 on, so a caller has to wait at least one
    // frame.
    op->m_DoneAtFrame = Time::FrameCount() + 1;
    op->m_Info.flowId = m_NextFlow++;
    m_Log.Append("storeReview", "RequestReviewFlow", {{"flowId", op->m_Info.flowId}});
    return op;
}

// Without info the flow id is logged as JSON null. The returned operation's own Result keeps the
// default flow id 0, which no request hands out first, as those count up from 1.
std::shared_ptr<ReviewOperation> StoreReviewService::LaunchReviewFlow(
    const std::shared_ptr<ReviewInfo>& info) {
    auto op = std::make_shared<ReviewOperation>();
    op->m_DoneAtFrame = Time::FrameCount() + 1;
    m_Log.Append("storeReview", "LaunchReviewFlow",
                 {{"flowId", info ? nlohmann::json(info->flowId) : nlohmann::json(nullptr)}});
    return op;
}

}  // namespace engine
