#pragma once
// FrameBuilder: what one frame draws, worked out on the CPU before any pass
// runs: the enabled mesh renderers of the scene with their programs and
// textures (resolved once per material), skipping what would draw nothing;
// the opaque meshes grouped by (program, mesh, material, texture) into
// instanced draws; the shadow casters grouped by mesh; transparent meshes
// and the draw list's world batches in one back-to-front order; the
// instances' matrices in one buffer; and the light's view fitted around the
// casters.

#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/gl/gl_program_library.h"

namespace engine {
class Material;
class Scene;
class Light;
class DrawList;
struct FrameView;
struct MeshData;
}  // namespace engine

namespace engine::gl {

class GlTextureStore;

// Per instance: model matrix (16), normal matrix (9), receives shadows (1).
constexpr int kInstanceFloats = 26;

struct DrawGroup {
    const Program* program;
    const MeshData* mesh;
    const Material* material;
    GLuint texture;
    uint32_t firstInstance, count;
};

// One step of the transparent pass: a run of meshes or a draw-list batch.
struct TransparentStep {
    float depth;
    uint32_t sequence;
    bool mesh;       // a mesh run, else a draw-list batch
    uint32_t index;  // into TransparentGroups() or the draw list's batches; UINT32_MAX: joined the
                     // run before
};

class FrameBuilder {
  public:
    FrameBuilder(ProgramLibrary& programs, GlTextureStore& textures, const Material& fallback);

    // Everything the passes read; the list's world batches join the
    // transparent order. Shadows only when `light` casts them and there are casters.
    void Build(const Scene& scene, const FrameView& view, const Light* light, const DrawList& list);

    int MeshCount() const { return static_cast<int>(m_Items.size()); }
    // Meshes left out because they would draw nothing.
    int SkippedCount() const { return m_Skipped; }
    const std::vector<DrawGroup>& Opaque() const { return m_OpaqueGroups; }
    const std::vector<DrawGroup>& Casters() const { return m_CasterGroups; }
    const std::vector<DrawGroup>& TransparentGroups() const { return m_TransparentGroups; }
    const std::vector<TransparentStep>& Transparent() const { return m_Transparent; }
    const std::vector<float>& Instances() const { return m_Instances; }
    bool ShadowsOn() const { return m_ShadowsOn; }
    const Matrix4& LightViewProjection() const { return m_LightViewProjection; }

  private:
    struct Item {
        const Program* program;
        const MeshData* mesh;
        const Material* material;
        GLuint texture;
        bool transparent, cast, receive;
        float depth;
        Matrix4 model;
    };
    struct Resolved {
        const Material* key;
        const Material* drawn;  // the key, or the fallback when it can't be drawn
        MaterialProgram choice;
        GLuint texture;
    };

    const Resolved& Resolve(const Material& material);
    void Collect(const Scene& scene, const FrameView& view);
    void FitLight(const Light& light);
    void Group(const DrawList& list);
    void AppendInstance(const Item& item);

    ProgramLibrary& m_Programs;
    GlTextureStore& m_Textures;
    const Material& m_Fallback;

    // Reused every frame.
    std::vector<Resolved> m_Resolved;  // this frame's materials, in the order met
    std::vector<Item> m_Items;
    std::vector<uint32_t> m_Opaque, m_Casters;
    std::vector<DrawGroup> m_OpaqueGroups, m_CasterGroups, m_TransparentGroups;
    std::vector<TransparentStep> m_Transparent;
    std::vector<float> m_Instances;
    Matrix4 m_LightViewProjection{1.0f};
    bool m_ShadowsOn = false;
    bool m_HasCasters = false;
    int m_Skipped = 0;
    Vector3 m_BoundsMin{0}, m_BoundsMax{0};
};

}  // namespace engine::gl
