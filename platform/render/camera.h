#pragma once
// Camera: looks along its object's +Z with +Y up and turns the world into
// the screen's pixels (origin bottom-left, as input reports them). The
// projections need no GL: they work the same headless, in the size of the
// current renderer's framebuffer.
//
// Screen points carry a depth in z: WorldToScreenPoint gives the distance
// in world units in front of the camera (negative behind it: such a point
// still gets x and y, mirrored, as the perspective divide makes them), and
// ScreenToWorldPoint takes that distance.

#include <cstdint>

#include "platform/assets/asset_ref.h"
#include "platform/assets/material.h"
#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/render/enabled_list.h"

namespace engine {

class Engine;
class Renderer;

class Camera : public ListedComponent<Camera> {
  public:
    // Registered fields.
    float m_FieldOfView = 60;  // vertical, degrees
    float m_NearClip = 0.3f;
    float m_FarClip = 1000;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5;  // half the view's height in world units
    Color m_ClearColor{0.19f, 0.30f, 0.47f, 1};
    // x, y, width, height as fractions of the framebuffer.
    Vector4 m_ViewportRect{0, 0, 1, 1};
    // The enabled camera of lowest depth is the main camera, the one drawn.
    int m_Depth = 0;
    // The full-screen effect pass, drawn through this material when on.
    AssetRef<Material> m_EffectMaterial;
    bool m_EffectEnabled = false;

    // The enabled camera of lowest depth (the first enabled of equals), or null.
    static Camera* Main();

    float FieldOfView() const { return m_FieldOfView; }
    void SetFieldOfView(float degrees) { m_FieldOfView = degrees; }
    bool Orthographic() const { return m_Orthographic; }
    void SetOrthographic(bool on) { m_Orthographic = on; }
    float OrthographicSize() const { return m_OrthographicSize; }
    void SetOrthographicSize(float size) { m_OrthographicSize = size; }
    float NearClip() const { return m_NearClip; }
    float FarClip() const { return m_FarClip; }
    void SetClipPlanes(float nearClip, float farClip) {
        m_NearClip = nearClip;
        m_FarClip = farClip;
    }
    const Color& ClearColor() const { return m_ClearColor; }
    void SetClearColor(const Color& c) { m_ClearColor = c; }
    bool EffectEnabled() const { return m_EffectEnabled; }
    void SetEffectEnabled(bool on) { m_EffectEnabled = on; }
    Material* EffectMaterial() const { return m_EffectMaterial.Get(); }
    void SetEffectMaterial(AssetRef<Material> material) { m_EffectMaterial = std::move(material); }

    // The viewport in framebuffer pixels: x, y (bottom-left), width, height.
    Vector4 PixelRect() const;
    float Aspect() const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // World point to screen pixels; z: distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // Screen pixels (z: distance in front of the camera) to a world point.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through a screen point (z ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
};

// The framebuffer size that cameras project into: the current renderer's,
// or 540 x 960 when there is none.
Vector2 ScreenPixelSize();

// Sets the renderer's FrameView from the main camera early in the Render
// phase (hook order -100), in both backends. Returns the hook's id.
unsigned InstallCameraViewHook(Engine& engine, Renderer& renderer);

}  // namespace engine
