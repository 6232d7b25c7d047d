/*
 * Picks the main camera and converts between world space and framebuffer pixels. PixelRect is the
 * common base: the projection takes its aspect from it and both point conversions their offset and
 * size, so they agree on the viewport. Matrices are worked out anew on each call, and a Render
 * hook hands the main camera's to the renderer.
 */
#include "platform/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/render/renderer.h"

namespace engine {

Vector2 ScreenPixelSize() {
    if (Renderer* r = Renderer::Current())
        if (r->Width() > 0 && r->Height() > 0)
            return {static_cast<float>(r->Width()), static_cast<float>(r->Height())};
    return {540, 960};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : AllEnabled()) {
        if (!c->InOpenScene()) continue;
        // Equal depths fall back to enable order, so the result does not hang on the order of the
        // list.
        if (!best || c->m_Depth < best->m_Depth ||
            (c->m_Depth == best->m_Depth && c->EnableOrder() < best->EnableOrder()))
            best = c;
    }
    return best;
}

Vector4 Camera::PixelRect() const {
    Vector2 size = ScreenPixelSize();
    Vector4 r = m_ViewportRect;
    float x0 = math::Clamp01(r.x), y0 = math::Clamp01(r.y);
    // The edges are clamped, not the width: x -0.25 with width 0.5 leaves 0 to 0.25 of the screen.
    float x1 = math::Clamp01(r.x + r.z), y1 = math::Clamp01(r.y + r.w);
    return {x0 * size.x, y0 * size.y, (x1 - x0) * size.x, (y1 - y0) * size.y};
}

float Camera::Aspect() const {
    Vector4 r = PixelRect();
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The scale is left out, so a scaled object does not distort the view.
    Matrix4 world = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Matrix4 Camera::ProjectionMatrix() const {
    // A clip range of zero or less would make the matrix singular; keep a sliver.
    float n = std::max(m_NearClip, 1e-4f);
    // Far always stays beyond near: near 0.3 with far 0.1 gives about 0.301.
    float f = std::max(m_FarClip, n + 1e-3f);
    float aspect = Aspect();
    if (m_Orthographic) {
        float h = m_OrthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, n, f);
    }
    float fov = math::Clamp(m_FieldOfView, 0.01f, 179.0f) * math::kDeg2Rad;
    return glm::perspectiveLH_NO(fov, aspect, n, f);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 view = ViewMatrix() * Vector4(world, 1);
    Vector4 clip = ProjectionMatrix() * view;
    float w = clip.w;
    // A point level with the camera has w near 0; the sign is kept so it stays on its side.
    if (std::fabs(w) < 1e-7f) w = w < 0 ? -1e-7f : 1e-7f;
    Vector2 ndc(clip.x / w, clip.y / w);
    Vector4 r = PixelRect();
    return {r.x + (ndc.x + 1) * 0.5f * r.z, r.y + (ndc.y + 1) * 0.5f * r.w, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector4 r = PixelRect();
    Vector2 ndc(r.z > 0 ? (screen.x - r.x) / r.z * 2 - 1 : 0,
                r.w > 0 ? (screen.y - r.y) / r.w * 2 - 1 : 0);
    float aspect = Aspect();
    Vector3 local;
    if (m_Orthographic) {
        local = {ndc.x * m_OrthographicSize * aspect, ndc.y * m_OrthographicSize, screen.z};
    } else {
        // The same clamp as in ProjectionMatrix, so the two undo each other. At 60 degrees and
        // depth 10 the top edge lies 5.77 up.
        float tanHalf = std::tan(math::Clamp(m_FieldOfView, 0.01f, 179.0f) * math::kDeg2Rad / 2);
        local = {ndc.x * tanHalf * aspect * screen.z, ndc.y * tanHalf * screen.z, screen.z};
    }
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * local;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Transform& t = GetTransform();
    Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, m_NearClip});
    // Orthographic rays are parallel; perspective ones spread from the camera's position.
    if (m_Orthographic) return Ray(onNear, t.Forward());
    return Ray(onNear, onNear - t.Position());
}

unsigned InstallCameraViewHook(Engine& engine, Renderer& renderer) {
    // The hook holds the renderer by reference, so the renderer must outlive it.
    return engine.AddHook(
        FramePhase::Render,
        [&renderer] {
            FrameView v;
            if (Camera* c = Camera::Main()) {
                v.valid = true;
                v.position = c->GetTransform().Position();
                v.rotation = c->GetTransform().Rotation();
                v.view = c->ViewMatrix();
                v.projection = c->ProjectionMatrix();
                v.viewProjection = v.projection * v.view;
            }
            // Set even without a main camera, so the last frame's view does not linger.
            renderer.SetView(v);
        },
        -100);
}

}  // namespace engine
