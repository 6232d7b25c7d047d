#pragma once
// Passes: the GL work of a frame, one function per pass, each drawing what
// the frame builder worked out under its own baked PassState (applied whole
// through GlState, so no pass depends on what the one before left behind):
//
//   Shadow       shadow casters into the shadow map, from the light
//   Opaque       opaque meshes, one instanced draw per group
//   Transparent  transparent meshes and the draw list's world batches, back
//                to front
//   WorldInterface   world-space interface, in order
//   ScreenInterface  screen-space canvases, by sort order
//   Effect       the camera's full-screen effect, reading the frame so far
//
// The passes own the streamed buffers: every instance's matrices and the
// draw list's vertices, uploaded once a frame before the first pass.

#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <vector>

#include "platform/math/math.h"
#include "platform/render/gl/gl_state.h"

namespace engine {
class DrawList;
class Material;
struct DrawBatch;
struct FrameView;
}  // namespace engine

namespace engine::gl {

class FrameBuilder;
class GlTextureStore;
class MeshCache;
class ProgramLibrary;
struct DrawGroup;
struct Program;

struct RenderStats {
    int drawCalls = 0;  // every glDraw* call of the frame, shadow pass included
    int meshes = 0;     // mesh renderers drawn
    int groups = 0;     // opaque instanced draws
    int uploads = 0;    // meshes whose vertices went to the GPU this frame
    int triangles = 0;  // drawn by those calls
    int skipped = 0;    // meshes and draw-list triangles left out as invisible
};

// What the mesh shaders light with, read once a frame.
struct Lighting {
    Matrix4 lightViewProjection{1.0f};
    Vector3 lightDir{0, -1, 0};
    Vector3 lightColor{0, 0, 0};
    float shadowStrength = 0;
    bool shadowsOn = false;
    GLuint shadowMap = 0;
};

class Passes {
  public:
    Passes(GlState& state, MeshCache& meshes, ProgramLibrary& programs, GlTextureStore& textures);
    ~Passes();
    Passes(const Passes&) = delete;
    Passes& operator=(const Passes&) = delete;

    void Upload(const FrameBuilder& frame, const DrawList& list);
    void Shadow(const PassState& pass, const FrameBuilder& frame, RenderStats& stats);
    void Opaque(const PassState& pass, const FrameBuilder& frame, const FrameView& view,
                const Lighting& lighting, RenderStats& stats);
    void Transparent(const PassState& pass, const FrameBuilder& frame, const FrameView& view,
                     const Lighting& lighting, const DrawList& list, RenderStats& stats);
    // World-space interface, in order (nothing without a view).
    void WorldInterface(const PassState& pass, const FrameView& view, const DrawList& list,
                        RenderStats& stats);
    // Screen-space canvases, laid out in `width` x `height` pixels.
    void ScreenInterface(const PassState& pass, const DrawList& list, int width, int height,
                         RenderStats& stats);
    // Draws `effect` with `program`, reading `source`.
    void Effect(const PassState& pass, const Program& program, const Material& effect,
                GLuint source, RenderStats& stats);

  private:
    void MeshUniforms(const Program& p, const FrameView& view, const Lighting& lighting);
    // A group with its material's colour, texture and properties.
    void Draw(const DrawGroup& g, RenderStats& stats);
    // The group's instances of its mesh, with whatever is bound.
    void DrawInstances(const DrawGroup& g, RenderStats& stats);
    void ListBatch(const DrawBatch& b, const Program*& current, const Matrix4& viewProjection,
                   RenderStats& stats);
    void InstanceAttributes(uint32_t firstInstance);

    GlState& m_State;
    MeshCache& m_Meshes;
    ProgramLibrary& m_Programs;
    GlTextureStore& m_Textures;
    GLuint m_InstanceVbo = 0;
    size_t m_InstanceCapacity = 0;
    GLuint m_ListVao = 0, m_ListVbo = 0, m_ListIbo = 0;
    size_t m_ListVertexCapacity = 0, m_ListIndexCapacity = 0;
    GLuint m_EmptyVao = 0;
    std::vector<uint32_t> m_ScreenBatches;
};

}  // namespace engine::gl
