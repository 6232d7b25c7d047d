#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/authored_values.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_event_system.h"

namespace engine {

Canvas::Canvas(const Canvas& other)
    : Component(other),
      m_RenderMode(other.m_RenderMode),
      m_SortingOrder(other.m_SortingOrder),
      m_ScaleMode(other.m_ScaleMode),
      m_ReferenceResolution(other.m_ReferenceResolution),
      m_MatchWidthOrHeight(other.m_MatchWidthOrHeight),
      m_ScaleFactor(other.m_ScaleFactor) {}

void Canvas::OnCreate() {
    CheckAuthored(*this, "m_RenderMode", m_RenderMode, 0, 1, CanvasRenderMode::ScreenSpaceOverlay,
                  "0 (ScreenSpaceOverlay) or 1 (WorldSpace)");
    CheckAuthored(*this, "m_ScaleMode", m_ScaleMode, 0, 1, CanvasScaleMode::ScaleWithScreenSize,
                  "0 (ConstantPixelSize) or 1 (ScaleWithScreenSize)");
    if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (UiEventSystem* ui = UiEventSystem::Current()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiEventSystem* ui = UiEventSystem::Current()) ui->RemoveCanvas(this);
    m_Order.clear();
    m_OrderIds.clear();
}

bool Canvas::IsRoot() const {
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ComputeScaleFactor(const Vector2& screen) const {
    if (m_RenderMode == CanvasRenderMode::WorldSpace) return 1;
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize)
        return m_ScaleFactor > 0 && std::isfinite(m_ScaleFactor) ? m_ScaleFactor : 1.0f;
    const Vector2 ref = m_ReferenceResolution;
    if (!(ref.x > 0 && ref.y > 0) || !(screen.x > 0 && screen.y > 0)) return 1;
    // Blending the logarithms keeps a match of 0.5 fair to both axes.
    const float match = math::Clamp01(m_MatchWidthOrHeight);
    const float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    return std::exp2(lw + (lh - lw) * match);
}

void Canvas::UpdateLayout(const Vector2& screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
    m_AppliedScale = ComputeScaleFactor(screen);
    if (IsScreenSpace()) {
        const float s = m_AppliedScale;
        rt->SetRootRect(screen / s, {0.5f, 0.5f});
        Transform& t = GetTransform();
        const Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0};
        if (t.Position() != centre) t.SetPosition(centre);
        if (t.LocalScale() != Vector3(s, s, s)) t.SetLocalScale({s, s, s});
        if (t.Rotation() != math::kIdentity) t.SetRotation(math::kIdentity);
    }
    rt->EnsureLayout();
    m_Order.clear();
    m_OrderIds.clear();
    Transform& t = GetTransform();
    const Matrix4 world = t.LocalToWorldMatrix();
    if (Graphic* g = Graphic::Of(GetGameObject()); g && g->IsActiveAndEnabled()) {
        g->SetFrameMatrix(world);
        m_Order.push_back(g);
        m_OrderIds.push_back(g->Id());
    }
    for (Transform* child : t.Children())
        Collect(*child, world, rt);
}

// Depth first, parent before children: drawing order. Each node's world
// matrix comes from its parent's, so nothing walks up the tree.
void Canvas::Collect(Transform& t, const Matrix4& parentWorld, RectTransform* parentRect) {
    GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    RectTransform* rt = RectTransform::Of(go);
    if (rt) rt->LayoutWithin(parentRect);
    // Translation * rotation * scale, built directly: one product per node.
    Matrix4 local = glm::mat4_cast(t.LocalRotation());
    const Vector3& s = t.LocalScale();
    local[0] *= s.x;
    local[1] *= s.y;
    local[2] *= s.z;
    local[3] = Vector4(t.LocalPosition(), 1);
    const Matrix4 world = parentWorld * local;
    if (Graphic* g = Graphic::Of(go); g && g->IsActiveAndEnabled()) {
        g->SetFrameMatrix(world);
        m_Order.push_back(g);
        m_OrderIds.push_back(g->Id());
    }
    for (Transform* child : t.Children())
        Collect(*child, world, rt);
}

void Canvas::Draw(DrawList& draws) {
    bool changed = m_DrawnOrder.size() != m_Order.size();
    const float scale = m_AppliedScale;
    for (size_t i = 0; i < m_Order.size(); ++i) {
        Graphic* g = m_Order[i];
        if (g->Refresh(g->FrameMatrix(), scale)) changed = true;
        if (!changed && m_DrawnOrder[i] != g->Id()) changed = true;
    }
    if (changed) {
        m_DrawnOrder.resize(m_Order.size());
        for (size_t i = 0; i < m_Order.size(); ++i)
            m_DrawnOrder[i] = m_Order[i]->Id();
        Rebatch();
    }
    for (size_t i = 0; i < m_SegmentCount; ++i) {
        const Segment& s = m_Segments[i];
        if (s.indices.empty()) continue;
        draws.Begin(s.key);
        draws.Triangles(s.vertices.data(), uint32_t(s.vertices.size()), s.indices.data(),
                        uint32_t(s.indices.size()));
    }
}

namespace {
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

void Canvas::Rebatch() {
    m_SegmentCount = 0;
    const bool screen = IsScreenSpace();
    for (Graphic* g : m_Order) {
        if (g->Indices().empty()) continue;
        DrawKey key;
        key.space = screen ? DrawSpace::ScreenInterface : DrawSpace::WorldInterface;
        key.shader = g->Shader();
        key.texture = g->Texture();
        key.order = m_SortingOrder;
        // The latest batch of this key that nothing drawn after it overlaps.
        // World canvases keep strict order (their bounds are not on screen).
        Segment* target = nullptr;
        for (size_t j = m_SegmentCount; j-- > 0;) {
            Segment& s = m_Segments[j];
            if (s.key == key) {
                target = &s;
                break;
            }
            if (!screen || Overlap(s.bounds, g->Bounds())) break;
        }
        if (!target) {
            if (m_SegmentCount == m_Segments.size()) m_Segments.emplace_back();
            target = &m_Segments[m_SegmentCount++];
            target->key = key;
            target->bounds = g->Bounds();
            target->vertices.clear();
            target->indices.clear();
        }
        target->bounds.min = glm::min(target->bounds.min, g->Bounds().min);
        target->bounds.max = glm::max(target->bounds.max, g->Bounds().max);
        const uint32_t base = uint32_t(target->vertices.size());
        target->vertices.insert(target->vertices.end(), g->Vertices().begin(), g->Vertices().end());
        for (uint32_t idx : g->Indices())
            target->indices.push_back(base + idx);
    }
}

}  // namespace engine
