#include "gameplay/hero/custom_path_renderer.h"

#include <cmath>

#include "framework/pool/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_manager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using QuillfenSDK::PoolManager;

namespace {

const Vector3 kHalfSize{0.5f, 0.5f, 0.5f};
const Vector3 kFullSize{1, 1, 1};

}  // namespace

void CustomPathRenderer::OnEnable() {
    ClearPath();
}

void CustomPathRenderer::UpdatePath(const std::vector<Vector3>& i_Path, bool i_HasTarget) {
    // The very first clearing leaves the end marker as authored; so does a
    // first redraw without a target.
    const bool first = !m_DotListMade;
    if (first) ClearPath();
    const size_t count = i_Path.size();
    const bool endMarker = i_HasTarget && count > 0;
    // The dots this arc shows: every point but the target's, and none on
    // points that are not a number (an arc without a solution).
    size_t wanted = 0;
    for (size_t i = 0; i < count; ++i)
        if (!(endMarker && i + 1 == count) && !std::isnan(i_Path[i].x)) ++wanted;
    while (m_DotList.size() > wanted) {
        ReturnDot(m_DotList.back().Get());
        m_DotList.pop_back();
        m_DotGlides.pop_back();
    }

    size_t dot = 0;
    for (size_t i = 0; i < count; ++i) {
        const Vector3& point = i_Path[i];
        const float delay = float(i) * kStagger;
        if (endMarker && i + 1 == count) {
            ShowEndMarker(point, delay);
            continue;
        }
        if (std::isnan(point.x)) continue;
        if (dot < m_DotList.size()) {
            GameObject* go = m_DotList[dot].Get();
            if (go && go->ActiveSelf()) {
                MoveMarker(go->GetTransform(), m_DotGlides[dot], point);
                ++dot;
                continue;
            }
            // Taken back behind the preview's back (a level reset) or switched
            // off: this one and those after it go back (twice is harmless)
            // and are lent afresh.
            for (size_t k = dot; k < m_DotList.size(); ++k)
                ReturnDot(m_DotList[k].Get());
            m_DotList.resize(dot);
            m_DotGlides.resize(dot);
        }
        LendDot(point, delay);
        dot = m_DotList.size();
    }
    if (!endMarker && !first) {
        // Hidden by an earlier redraw and left so: nothing to do.
        const GameObject* marker = m_EndObject.Get();
        if (m_EndShown || (marker && marker->ActiveSelf())) HideEndMarker();
    }
    if (m_CheckLanding) ShowLanding(i_Path, endMarker);
}

void CustomPathRenderer::ShowLanding(const std::vector<Vector3>& i_Path, bool i_HasTarget) {
    // Where the arc comes down: its last point, at the hero's height.
    const Vector3* end = nullptr;
    for (size_t i = i_Path.size(); i-- > 0;)
        if (!std::isnan(i_Path[i].x)) {
            end = &i_Path[i];
            break;
        }
    m_OffFloor = false;
    if (end) {
        engine::RaycastHit hit;
        m_OffFloor = !engine::Physics::Raycast(*end + engine::math::kUp, -engine::math::kUp, hit,
                                               2.5f, m_GroundLayer);
    }
    const engine::Color& color = m_OffFloor ? m_WarningColor : m_DotColor;
    for (const engine::Ref<GameObject>& dot : m_DotList)
        if (GameObject* go = dot.Get()) Tint(*go, color);
    GameObject* marker = m_LandingMarker.Get();
    if (!marker) return;
    // A locked-on aim has its own end marker.
    if (!end || i_HasTarget) {
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    marker->GetTransform().SetPosition(*end);
    Tint(*marker, color);
}

void CustomPathRenderer::HideLanding() {
    m_OffFloor = false;
    if (GameObject* marker = m_LandingMarker.Get()) marker->SetActive(false);
}

void CustomPathRenderer::Tint(GameObject& marker, const engine::Color& color) const {
    if (auto* sprite = marker.GetComponentInChildren<engine::SpriteRenderer>(true))
        sprite->SetColor(color);
}

void CustomPathRenderer::MoveMarker(Transform& t, const engine::Tween& glide,
                                    const Vector3& point) const {
    // A glide belongs to the manager that made it; one from a manager gone
    // since is over.
    const bool gliding = m_TweenPositions && glide.Manager() &&
                         glide.Manager() == engine::TweenManager::CurrentOrNull() &&
                         glide.IsActive();
    if (!gliding) t.SetPosition(point);
}

void CustomPathRenderer::ShowEndMarker(const Vector3& point, float delay) {
    GameObject* marker = m_EndObject.Get();
    if (!marker) return;  // authored as optional: a preview without one shows dots only
    if (m_EndShown && marker->ActiveSelf()) {
        MoveMarker(marker->GetTransform(), m_EndGlide, point);
        return;
    }
    marker->GetTransform().SetLocalPosition({0, 0, 0});
    marker->SetActive(true);
    // The end marker sets off at once; only its growth waits its turn.
    m_EndGlide = PlaceMarker(marker->GetTransform(), point, delay, 0);
    m_EndShown = true;
}

void CustomPathRenderer::HideEndMarker() {
    m_EndShown = false;
    GameObject* marker = m_EndObject.Get();
    if (!marker) return;
    marker->GetTransform().SetLocalPosition({0, 0, 0});
    marker->SetActive(false);
}

void CustomPathRenderer::LendDot(const Vector3& point, float delay) {
    const Vector3 origin = GetTransform().Position();
    GameObject* dot = PoolManager::Instance()->Dequeue(m_DotPool, origin);
    if (!dot) return;  // the pool said why
    dot->GetTransform().SetPosition(origin);
    m_DotList.push_back(dot);
    m_DotGlides.push_back(PlaceMarker(dot->GetTransform(), point, delay, delay));
}

void CustomPathRenderer::ReturnDot(GameObject* dot) {
    if (!dot) return;
    // A glide still running would carry the parked dot off again.
    if (engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull())
        tweens->KillTarget(dot->GetTransform());
    PoolManager::Instance()->Queue(m_DotPool, dot);
}

engine::Tween CustomPathRenderer::PlaceMarker(Transform& t, const Vector3& point, float scaleDelay,
                                              float moveDelay) {
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    if (tweens && m_TweenScale) {
        tweens->KillTarget(t);
        t.SetLocalScale(kHalfSize);
        tweens->Scale(t, kFullSize, kTweenDuration)
            .SetEase(engine::Ease::OutQuad)
            .SetDelay(scaleDelay);
    }
    if (tweens && m_TweenPositions) {
        if (!m_TweenScale) tweens->KillTarget(t);
        return tweens->Move(t, point, kTweenDuration, false).SetDelay(moveDelay);
    }
    t.SetPosition(point);
    return {};
}

void CustomPathRenderer::ClearPath() {
    if (!m_DotListMade) {
        // The first clearing only makes the list; the end marker is left as authored.
        m_DotListMade = true;
        m_DotList.clear();
        m_DotGlides.clear();
        return;
    }
    for (const engine::Ref<GameObject>& dot : m_DotList)
        ReturnDot(dot.Get());
    m_DotList.clear();
    m_DotGlides.clear();
    HideEndMarker();
    if (m_CheckLanding) HideLanding();
}
