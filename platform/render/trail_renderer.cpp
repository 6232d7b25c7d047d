/*
 * Keeps a time-ordered list of positions and rebuilds a ribbon from it for drawing. A frame first
 * simulates, which expires old points and may record a new one, and then draws from the newest
 * point to the oldest. Ages come from the trail's own clock, which advances by the simulated time.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"

namespace engine {

namespace {
constexpr size_t kReservedPoints = 256;
}  // namespace

void TrailRenderer::OnEnable() {
    FrameDrawer::OnEnable();
    if (m_Time < 0) {
        Log::Error("TrailRenderer on '{}': time {} is negative; using 0", Name(), m_Time);
        m_Time = 0;
    }
    CheckEnumField("TrailRenderer", Name(), "blend", m_Blend, BlendMode::Additive,
                   BlendMode::Alpha);
    m_Points.reserve(kReservedPoints);
    // One more than the points, for the live head position that Draw may add.
    m_Ribbon.Reserve(kReservedPoints + 1);
}

void TrailRenderer::OnDisable() {
    FrameDrawer::OnDisable();
    m_Points.clear();
}

void TrailRenderer::Simulate(float dt) {
    // The clock must not run backwards, or births would no longer be in order and the prefix scan
    // below would miss expired points.
    if (dt > 0) m_Clock += dt;

    // Points are recorded in time order, so the expired ones are a prefix.
    size_t expired = 0;
    // With m_Time 5 and the clock at 12, a point born at 7 goes and one born at 7.5 stays.
    while (expired < m_Points.size() && m_Clock - m_Points[expired].birth >= m_Time)
        ++expired;
    if (expired) m_Points.erase(m_Points.begin(), m_Points.begin() + long(expired));

    // Expiry comes before this return so that a trail switched off still runs out.
    if (!m_Emitting || m_Time <= 0) return;
    Vector3 here = GetTransform().Position();
    if (!m_Points.empty()) {
        // Standing still adds nothing, whatever the minimum (0 or below).
        float moved = math::Distance(m_Points.back().position, here);
        if (moved <= 0 || moved < m_MinVertexDistance) return;
    }
    if (m_Points.size() >= kMaxPoints) m_Points.erase(m_Points.begin());
    m_Points.push_back({here, m_Clock});
}

void TrailRenderer::DrawFrame() {
    Simulate(FrameDelta(false));
    Draw();
}

void TrailRenderer::Draw() {
    Renderer* renderer = ViewingRenderer();
    if (!renderer || m_Points.empty()) return;
    const FrameView& view = renderer->View();

    const bool sized = m_WidthCurve.Length() > 0;
    auto add = [&](const Vector3& p, float age) {
        float f = m_Time > 0 ? math::Clamp01(age / m_Time) : 1.0f;
        float width = m_WidthMultiplier * (sized ? m_WidthCurve.Evaluate(f) : 1.0f);
        m_Ribbon.Add(p, width, PackColor(math::Lerp(m_StartColor, m_EndColor, f)));
    };
    // Drawn from the object backwards, so the strip's start is the head.
    m_Ribbon.Clear();
    if (m_Emitting) {
        Vector3 here = GetTransform().Position();
        // Skipped when the newest point is already here, which would give the strip a zero-length
        // segment.
        if (here != m_Points.back().position) add(here, 0);
    }
    for (size_t i = m_Points.size(); i-- > 0;)
        add(m_Points[i].position, m_Clock - m_Points[i].birth);
    if (m_Ribbon.Count() < 2) return;

    const FxTexture texture = ResolveFxTexture(*renderer, m_Texture, false);
    DrawList& list = renderer->Draws();
    list.Begin(WorldTransparentKey(texture, m_Blend), ViewDepth(view, m_Ribbon.Centre()));
    m_Ribbon.Append(list, view.position, texture);
}

}  // namespace engine
