/*
 * Turns a line's points into a camera-facing ribbon. DrawFrame walks the points twice: once to
 * measure the whole line, once to give each point the width and colour for its share of that
 * length. The ribbon then goes into the renderer's draw list.
 */
#include "platform/render/line_renderer.h"

#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"

namespace engine {

void LineRenderer::OnEnable() {
    FrameDrawer::OnEnable();
    CheckEnumField("LineRenderer", Name(), "blend", m_Blend, BlendMode::Additive, BlendMode::Alpha);
}

void LineRenderer::SetPosition(size_t index, const Vector3& position) {
    if (index >= m_Positions.size()) {
        Log::Error("LineRenderer on '{}': SetPosition({}) on a line of {} points; ignored", Name(),
                   index, m_Positions.size());
        return;
    }
    m_Positions[index] = position;
}

Vector3 LineRenderer::GetPosition(size_t index) const {
    return index < m_Positions.size() ? m_Positions[index] : Vector3{0, 0, 0};
}

void LineRenderer::SetPositions(const Vector3* positions, size_t count) {
    m_Positions.assign(positions, positions + count);
}

void LineRenderer::DrawFrame() {
    Renderer* renderer = ViewingRenderer();
    const size_t n = m_Positions.size();
    if (!renderer || n < 2) return;
    const FrameView& view = renderer->View();

    const Matrix4 toWorld = m_UseWorldSpace ? Matrix4(1.0f) : GetTransform().LocalToWorldMatrix();
    auto world = [&](size_t i) { return Vector3(toWorld * Vector4(m_Positions[i], 1)); };

    float total = 0;
    // Measured after the transform, so an object's uneven scale counts in the shares.
    for (size_t i = 1; i < n; ++i)
        total += math::Distance(world(i - 1), world(i));

    m_Ribbon.Clear();
    m_Ribbon.Reserve(n);
    float along = 0;
    Vector3 prev = world(0);
    for (size_t i = 0; i < n; ++i) {
        Vector3 p = world(i);
        along += math::Distance(prev, p);
        prev = p;
        // Points at 0, 1 and 4 along an axis get 0, 0.25 and 1. If all points coincide, the index
        // sets the share; n is at least 2 here, so n - 1 is not zero.
        float f = total > 0 ? along / total : float(i) / float(n - 1);
        m_Ribbon.Add(p, math::Lerp(m_StartWidth, m_EndWidth, f),
                     PackColor(math::Lerp(m_StartColor, m_EndColor, f)));
    }

    const FxTexture texture = ResolveFxTexture(*renderer, m_Texture, false);
    DrawList& list = renderer->Draws();
    // The whole line gets a single depth, taken at the ribbon's centre.
    list.Begin(WorldTransparentKey(texture, m_Blend), ViewDepth(view, m_Ribbon.Centre()));
    m_Ribbon.Append(list, view.position, texture);
}

}  // namespace engine
