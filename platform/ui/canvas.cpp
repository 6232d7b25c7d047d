#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/authored_values.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_changes.h"
#include "platform/ui/ui_event_system.h"

namespace engine {

Canvas::Canvas() {
    ui_changes::CanvasMadeOrGone();
}

Canvas::~Canvas() {
    ui_changes::CanvasMadeOrGone();
}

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
    // Whatever moved while it was off is found afresh when it comes back.
    ForgetNodes();
}

bool Canvas::IsRoot() const {
    // The answer depends only on which objects are above and which of them
    // carry a canvas: with the same ancestors and no canvas made or
    // destroyed since, it stands. (An ancestor destroyed and another made
    // at its address can only change the answer by carrying a canvas,
    // which moves the count.)
    const uint32_t canvases = ui_changes::Canvases();
    if (m_RootKnown && m_CanvasesSeen == canvases) {
        size_t i = 0;
        Transform* t = GetTransform().Parent();
        for (; t && i < m_Ancestors.size() && m_Ancestors[i] == t; t = t->Parent())
            ++i;
        if (!t && i == m_Ancestors.size()) return m_Root;
    }
    m_Ancestors.clear();
    m_Root = true;
    for (Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        m_Ancestors.push_back(t);
        if (m_Root && t->GetGameObject().GetComponent<Canvas>()) m_Root = false;
    }
    m_CanvasesSeen = canvases;
    m_RootKnown = true;
    return m_Root;
}

float Canvas::ComputeScaleFactor(const Vector2& screen) const {
    if (m_RenderMode == CanvasRenderMode::WorldSpace) return 1;
    if (m_ScaleMode == CanvasScaleMode::ConstantPixelSize)
        return m_ScaleFactor > 0 && std::isfinite(m_ScaleFactor) ? m_ScaleFactor : 1.0f;
    const Vector2 ref = m_ReferenceResolution;
    if (!(ref.x > 0 && ref.y > 0) || !(screen.x > 0 && screen.y > 0)) return 1;
    if (m_ScreenMatch == CanvasScreenMatch::Expand)
        return std::min(screen.x / ref.x, screen.y / ref.y);
    // Blending the logarithms keeps a match of 0.5 fair to both axes.
    const float match = math::Clamp01(m_MatchWidthOrHeight);
    const float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    return std::exp2(lw + (lh - lw) * match);
}

void Canvas::UpdateLayout(const Vector2& screen) {
    RectTransform* rt = m_Rect.Get();
    if (!rt) {
        rt = RectTransform::Of(GetGameObject());
        if (!rt) rt = GetGameObject().AddComponent<RectTransform>();
        m_Rect = rt;
    }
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

    const bool recheck = m_ComponentsSeen != ui_changes::Components();
    m_ComponentsSeen = ui_changes::Components();
    const size_t walked = m_NodeCount;
    m_NodeCount = 0;
    Transform& t = GetTransform();
    // The root's matrix comes from its Transform, read before its count so
    // that the count moves for any later change above it.
    const Matrix4& world = t.LocalToWorldMatrix();
    size_t index = 0;
    bool moved = Visit(t, recheck, index);
    Node& root = m_Nodes[index];
    if (root.changeCount != t.ChangeCount()) {
        // A count moves for a write of the same placement too (a body synced
        // back where it was): only a different matrix moves the tree.
        moved = moved || root.world != world;
        root.world = world;
        root.changeCount = t.ChangeCount();
    } else if (moved) {
        root.world = world;
    }
    Gather(root, moved);
    for (Transform* child : t.Children())
        Collect(*child, index, rt, moved, recheck);
    // Places past the end of this walk held objects now switched off or
    // gone: an object that comes back there must not take their matrices.
    for (size_t i = m_NodeCount; i < walked && i < m_Nodes.size(); ++i)
        m_Nodes[i].transform = ObjectId{};
}

inline bool Canvas::Visit(Transform& t, bool recheck, size_t& index) {
    index = m_NodeCount++;
    if (index == m_Nodes.size()) m_Nodes.emplace_back();
    Node& n = m_Nodes[index];
    if (!recheck && n.transform == t.Id()) return false;
    Resolve(n, t);
    return true;
}

void Canvas::Resolve(Node& n, Transform& t) {
    const GameObject& go = t.GetGameObject();
    n.transform = t.Id();
    n.rect = RectTransform::Of(go);
    n.graphic = Graphic::Of(go);
}

inline void Canvas::Gather(Node& node, bool moved) {
    Graphic* g = node.graphic.Get();
    if (!g) return;
    // Switched off or not, so that it is in place when it comes back on.
    if (moved) g->SetFrameMatrix(node.world);
    if (g->IsActiveAndEnabled()) {
        m_Order.push_back(g);
        m_OrderIds.push_back(g->Id());
    }
}

void Canvas::ForgetNodes() {
    m_Nodes.clear();  // keeps the room
    m_NodeCount = 0;
}

// Depth first, parent before children: drawing order. Each node's world
// matrix comes from its parent's, so nothing walks up the tree, and only
// nodes that moved (or sit below one that did) compute it.
void Canvas::Collect(Transform& t, size_t parent, RectTransform* parentRect, bool parentMoved,
                     bool recheck) {
    GameObject& go = t.GetGameObject();
    if (!go.ActiveInHierarchy()) return;
    size_t index = 0;
    bool moved = Visit(t, recheck, index) || parentMoved;
    Node& n = m_Nodes[index];  // the list grew, if at all, in Visit
    RectTransform* rt = n.rect.Get();
    // An unmoved Transform was not moved by code either: a rectangle laid
    // out within the same, unchanged parent has nothing to do.
    if (rt && (moved || n.changeCount != t.ChangeCount() || !rt->IsLaidOutWithin(parentRect)))
        rt->LayoutWithin(parentRect);  // may move the Transform: before the count
    if (moved || n.changeCount != t.ChangeCount()) {
        // Translation * rotation * scale, built directly: one product per node.
        Matrix4 local = glm::mat4_cast(t.LocalRotation());
        const Vector3& s = t.LocalScale();
        local[0] *= s.x;
        local[1] *= s.y;
        local[2] *= s.z;
        local[3] = Vector4(t.LocalPosition(), 1);
        const Matrix4 before = n.world;
        n.world = m_Nodes[parent].world * local;
        n.changeCount = t.ChangeCount();
        moved = moved || n.world != before;
    }
    Gather(n, moved);
    // By index: the walk below may grow the node list.
    for (Transform* child : t.Children())
        Collect(*child, index, rt, moved, recheck);
}

void Canvas::Draw(DrawList& draws) {
    bool changed = m_DrawnOrder.size() != m_Order.size();
    const float scale = m_AppliedScale;
    for (size_t i = 0; i < m_Order.size(); ++i) {
        Graphic* g = m_Order[i];
        if (g->Refresh(scale)) changed = true;
        if (!changed && m_DrawnOrder[i] != g->Id()) changed = true;
    }
    if (changed) {
        m_DrawnOrder.resize(m_Order.size());
        for (size_t i = 0; i < m_Order.size(); ++i)
            m_DrawnOrder[i] = m_Order[i]->Id();
        Rebatch();
        m_BatchCount = 0;
        for (size_t i = 0; i < m_SegmentCount; ++i)
            if (!m_Segments[i].mesh.indices.empty()) ++m_BatchCount;
    }
    for (size_t i = 0; i < m_SegmentCount; ++i) {
        const UiMesh& m = m_Segments[i].mesh;
        if (m.indices.empty()) continue;
        draws.Begin(m_Segments[i].key);
        draws.Triangles(m.vertices.data(), uint32_t(m.vertices.size()), m.indices.data(),
                        uint32_t(m.indices.size()));
    }
}

namespace {
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}
}  // namespace

void Canvas::Rebatch() {
    m_SegmentCount = 0;
    // As many batches as graphics, each with a little room, made when the
    // tree grows: a graphic that stops sharing a batch (it moved over
    // another) finds one ready instead of allocating mid-game.
    if (m_Segments.size() < m_Order.size()) {
        const size_t had = m_Segments.size();
        m_Segments.resize(m_Order.size());
        for (size_t i = had; i < m_Segments.size(); ++i)
            m_Segments[i].mesh.Reserve(0, 0);
    }
    const bool screen = IsScreenSpace();
    for (Graphic* g : m_Order) {
        // An empty graphic (a dial at zero) still takes its place, so that
        // the batches keep their room for when it fills; empty batches are
        // not drawn, and the draw list joins the ones either side of it.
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
            target->mesh.Clear();
            target->vertexRoom = target->indexRoom = 0;
        }
        target->bounds.min = glm::min(target->bounds.min, g->Bounds().min);
        target->bounds.max = glm::max(target->bounds.max, g->Bounds().max);
        UiMesh& mesh = target->mesh;
        const uint32_t base = uint32_t(mesh.vertices.size());
        // Room for what the graphics have room for, not just what they have
        // now: a dial filling up grows its batch without allocating.
        target->vertexRoom += g->Vertices().capacity();
        target->indexRoom += g->Indices().capacity();
        mesh.Reserve(target->vertexRoom, target->indexRoom);
        mesh.vertices.insert(mesh.vertices.end(), g->Vertices().begin(), g->Vertices().end());
        for (uint32_t idx : g->Indices())
            mesh.indices.push_back(base + idx);
    }
}

}  // namespace engine
