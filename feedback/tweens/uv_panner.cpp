#include "feedback/tweens/uv_panner.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/time/time.h"

namespace QuillfenSDK {
namespace {

bool Finite(const engine::Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void UVPanner::OnStart() {
    // A copy of a started panner arrives holding the original's mesh; it
    // pans its own object's or nothing.
    m_Mesh.reset();
    m_Velocity = {0, 0};
    engine::MeshRenderer* renderer = MeshFilter.Get();
    const bool named = !MeshFilter.Id().IsNull();
    if (!renderer && !named) renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) {
        engine::Log::Error("UVPanner on '{}': {}; nothing pans", Name(),
                           named ? "MeshFilter names a renderer that is gone"
                                 : "MeshFilter is not set and the object has no MeshRenderer");
        return;
    }

    bool tiles = Finite(UVScale);
    if (!tiles)
        engine::Log::Error(
            "UVPanner on '{}': UVScale ({}, {}) is not finite; the mesh keeps its tiling", Name(),
            UVScale.x, UVScale.y);
    bool pans = true;
    if (!std::isfinite(AnimationSpeed)) {
        engine::Log::Error("UVPanner on '{}': AnimationSpeed {} is not finite; it stands still",
                           Name(), AnimationSpeed);
        pans = false;
    }
    if (!Finite(UVPanDirection)) {
        engine::Log::Error(
            "UVPanner on '{}': UVPanDirection ({}, {}) is not finite; it stands still", Name(),
            UVPanDirection.x, UVPanDirection.y);
        pans = false;
    }

    // The tiling is taken from the shared mesh, not from whatever the own
    // copy holds: a copy of an object that has panned for a while (or has
    // been tiled already) must not be tiled twice.
    const std::vector<engine::Vector2>& source = renderer->SharedMesh()->uvs;
    engine::MeshCopy* copy = renderer->MutableMesh();
    m_Mesh = renderer->OwnMesh();
    m_UVs.assign(source.begin(), source.end());
    if (tiles)
        for (engine::Vector2& uv : m_UVs)
            uv *= UVScale;
    copy->SetUVs(m_UVs);
    m_Velocity = pans ? UVPanDirection * AnimationSpeed : engine::Vector2(0, 0);
}

void UVPanner::OnUpdate() {
    std::shared_ptr<engine::MeshCopy> mesh = m_Mesh.lock();
    if (!mesh) return;  // never made, or the renderer was given another mesh
    const engine::Vector2 step = m_Velocity * engine::Time::DeltaTime();
    // Stopped time (or nothing to pan) leaves the mesh, and its upload, alone.
    if (step.x == 0 && step.y == 0) return;
    for (engine::Vector2& uv : m_UVs)
        uv += step;
    mesh->SetUVs(m_UVs);
}

}  // namespace QuillfenSDK
