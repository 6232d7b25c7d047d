#include "platform/render/frame_drawer.h"

#include "platform/render/renderer.h"
#include "platform/time/time.h"

namespace engine {

void FrameDrawer::OnEnable() {
    if (m_Hook) return;
    // The engine whose scene holds this component: with two sessions standing
    // at once, one enabled outside the open session is not hooked into it.
    m_Engine = Engine::CurrentOrNull();
    if (!m_Engine || &m_Engine->GetScene() != &GetScene()) {
        m_Engine = nullptr;
        return;
    }
    m_Hook = m_Engine->AddHook(
        FramePhase::Render, [this] { DrawFrame(); }, kRenderOrder);
}

void FrameDrawer::OnDisable() {
    if (m_Engine && m_Hook) m_Engine->RemoveHook(m_Hook);
    m_Engine = nullptr;
    m_Hook = 0;
}

float FrameDrawer::FrameDelta(bool unscaled) {
    float dt = unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    return dt > 0 ? dt : 0;
}

Renderer* FrameDrawer::ViewingRenderer() {
    Renderer* renderer = Renderer::Current();
    return renderer && renderer->Shown() && renderer->View().valid ? renderer : nullptr;
}

}  // namespace engine
