#include "gameplay/hero/custom_path_renderer.h"

#include <cmath>

#include "framework/pool/pool_manager.h"
#include "platform/core/game_object.h"
#include "platform/tween/tween_manager.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using QuillfenSDK::PoolManager;

namespace {

const Vector3 kHalfSize{0.5f, 0.5f, 0.5f};
const Vector3 kFullSize{1, 1, 1};

}  // namespace

CustomPathRenderer::CustomPathRenderer(const CustomPathRenderer& other)
    : Component(other),
      m_DotPool(other.m_DotPool),
      m_EndObject(other.m_EndObject),
      m_TweenPositions(other.m_TweenPositions),
      m_TweenScale(other.m_TweenScale) {}

void CustomPathRenderer::OnEnable() {
    ClearPath();
}

void CustomPathRenderer::UpdatePath(const std::vector<Vector3>& i_Path, bool i_HasTarget) {
    ClearPath();
    const size_t count = i_Path.size();
    for (size_t i = 0; i < count; ++i) {
        const Vector3& point = i_Path[i];
        const float delay = float(i) * kStagger;
        if (i + 1 == count && i_HasTarget) {
            PlaceEndMarker(point, delay);
        } else {
            if (std::isnan(point.x)) continue;
            PlaceDot(point, delay);
        }
    }
}

void CustomPathRenderer::PlaceEndMarker(const Vector3& point, float delay) {
    GameObject* marker = m_EndObject.Get();
    if (!marker) return;  // authored as optional: a preview without one shows dots only
    marker->GetTransform().SetLocalPosition({0, 0, 0});
    marker->SetActive(true);
    // The end marker sets off at once; only its growth waits its turn.
    PlaceMarker(marker->GetTransform(), point, delay, 0);
}

void CustomPathRenderer::PlaceDot(const Vector3& point, float delay) {
    const Vector3 origin = GetTransform().Position();
    GameObject* dot = PoolManager::Instance()->Dequeue(m_DotPool, origin);
    if (!dot) return;  // the pool said why
    m_DotList.push_back(dot);
    dot->GetTransform().SetPosition(origin);
    PlaceMarker(dot->GetTransform(), point, delay, delay);
}

void CustomPathRenderer::PlaceMarker(Transform& t, const Vector3& point, float scaleDelay,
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
        tweens->Move(t, point, kTweenDuration, false).SetDelay(moveDelay);
    } else {
        t.SetPosition(point);
    }
}

void CustomPathRenderer::ClearPath() {
    if (!m_DotListMade) {
        // The first clearing only makes the list; the end marker is left as authored.
        m_DotListMade = true;
        m_DotList.clear();
        return;
    }
    PoolManager* pool = PoolManager::Instance();
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    for (const engine::Ref<GameObject>& dot : m_DotList) {
        GameObject* go = dot.Get();
        if (!go) continue;
        // A glide still running would carry the parked dot off again.
        if (tweens) tweens->KillTarget(go->GetTransform());
        pool->Queue(m_DotPool, go);
    }
    m_DotList.clear();
    if (GameObject* marker = m_EndObject.Get()) {
        marker->GetTransform().SetLocalPosition({0, 0, 0});
        marker->SetActive(false);
    }
}
