#include "platform/render/frame_drawer.h"

#include "platform/render/renderer.h"
#include "platform/time/time.h"

namespace engine {

void FrameDrawer::OnEnable() {
    if (m_Hook) return;
    m_Engine = Engine::CurrentOrNull();
    if (!m_Engine) return;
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
    return renderer && renderer->View().valid ? renderer : nullptr;
}

}  // namespace engine
