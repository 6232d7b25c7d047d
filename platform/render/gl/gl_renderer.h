#pragma once
// GlRenderer: draws the scene with OpenGL 3.3 core (or ES 3.0) in the
// Render phase (hook order 0), after every producer has filled the draw list.
//
// One frame, in order:
//   1. shadow map: shadow-casting meshes from the first enabled light
//   2. opaque meshes, grouped by (shader, mesh, material): one instanced
//      draw per group
//   3. transparent meshes and the draw list's world batches, back to front
//      (runs of one mesh and material stay one draw)
//   4. world-space interface, in order
//   5. screen-space canvases, by sort order, with their clip rectangles
//   6. the main camera's full-screen effect pass, when it has one switched on
// Everything is drawn into an offscreen image first, so the last frame can
// be read back (screenshots) however the run ended. A frame allocates
// nothing once its buffers have grown to the scene's size.
//
// Mesh buffers are kept by mesh id and uploaded on first use. A mesh whose
// version moved (an object's own copy, rewritten) is uploaded again before
// it is drawn, in place when its size is unchanged; the buffers of a copy
// that has gone are freed at the start of the next frame, before its id can
// name another mesh here.

#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/render/gl/gl_shaders.h"
#include "platform/render/gl/gl_texture_store.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class Material;
struct MeshData;

namespace gl {

struct RenderStats {
    int drawCalls = 0;  // every glDraw* call of the frame, shadow pass included
    int meshes = 0;     // mesh renderers drawn
    int groups = 0;     // opaque instanced draws
    int uploads = 0;    // meshes whose vertices went to the GPU this frame
    int triangles = 0;  // drawn by those calls
};

class GlRenderer : public Renderer, private MeshLibrary::Listener {
  public:
    struct Options {
        bool es = false;                // the context is OpenGL ES 3.0
        std::function<void()> present;  // shows the default framebuffer (swap)
        int shadowMapSize = 1024;
    };
    // Needs a current GL context of the given kind.
    GlRenderer(Engine& engine, int width, int height, Options options);
    ~GlRenderer() override;

    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    bool Headless() const override { return false; }
    TextureStore& Textures() override { return m_Textures; }

    // The framebuffer changed size (a resized window).
    void SetSize(int width, int height);
    // Draws one frame now; the Render hook calls it.
    void DrawFrame();
    const RenderStats& LastFrame() const { return m_Stats; }
    // Meshes with buffers on the GPU now.
    size_t GpuMeshCount() const;

    // The last frame as RGBA8 rows, top row first (Width x Height).
    void ReadPixels(std::vector<uint8_t>& out) const;
    // Writes the last frame as a PNG; false with the reason on failure.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        size_t vertexCount = 0;
        uint32_t version = 0, indexVersion = 0;
    };
    struct MeshItem {
        const Program* program;
        const MeshData* mesh;
        const Material* material;
        GLuint texture;
        bool transparent, cast, receive;
        float depth;
        Matrix4 model;
    };
    struct Group {
        const Program* program;
        const MeshData* mesh;
        const Material* material;
        GLuint texture;
        uint32_t firstInstance, count;
    };
    struct TransparentStep {
        float depth;
        uint32_t sequence;
        bool mesh;       // a mesh item, else a draw-list batch
        uint32_t index;  // into m_Items or the draw list's batches
    };

    void CreateTargets();
    void DestroyTargets();
    const GpuMesh& Gpu(const MeshData& mesh);
    void OnMeshReleased(uint32_t id) override;
    void FreeReleasedMeshes();
    static void DeleteMesh(GpuMesh& g);
    const Program* MeshProgram(const Material& material, bool& transparent);
    const Program* EffectProgram(const Material& material);
    GLuint MaterialTexture(const Material& material);

    void Collect(const FrameView& view);
    void BuildGroups();
    void UploadInstances();
    void ShadowPass();
    void MeshUniforms(const Program& p, const FrameView& view);
    void DrawGroup(const Group& g);
    void DrawListBatches(const FrameView& view);
    void DrawListBatch(const DrawBatch& b, const Program*& current, const Matrix4& viewProjection);
    void AppendInstance(const MeshItem& item);

    Engine& m_Engine;
    Engine::HookId m_Hook = 0, m_ViewHook = 0;
    Options m_Options;
    int m_Width, m_Height;
    GlTextureStore m_Textures;
    RenderStats m_Stats;

    Program m_Builtin[static_cast<int>(BuiltinShader::Count)];
    std::unordered_map<std::string, Program> m_FileShaders;  // id 0: failed, told once
    std::unordered_map<std::string, bool> m_ToldShader;
    std::unique_ptr<Material> m_Fallback;
    std::vector<GpuMesh> m_Meshes;       // by mesh id
    std::vector<uint32_t> m_Released;    // ids of copies gone since the last frame
    std::vector<float> m_VertexScratch;  // interleaved vertices on their way up

    GLuint m_SceneFbo = 0, m_SceneColor = 0, m_SceneDepth = 0;
    GLuint m_EffectFbo = 0, m_EffectColor = 0;
    GLuint m_ShadowFbo = 0, m_ShadowMap = 0;
    GLuint m_InstanceVbo = 0;
    size_t m_InstanceCapacity = 0;
    GLuint m_ListVao = 0, m_ListVbo = 0, m_ListIbo = 0;
    size_t m_ListVertexCapacity = 0, m_ListIndexCapacity = 0;
    GLuint m_EmptyVao = 0;
    GLuint m_LastFrameFbo = 0;

    // Reused every frame.
    std::vector<MeshItem> m_Items;
    std::vector<uint32_t> m_Opaque, m_Casters;
    std::vector<Group> m_OpaqueGroups, m_CasterGroups, m_TransparentGroups;
    std::vector<TransparentStep> m_Transparent;
    std::vector<uint32_t> m_ScreenBatches;
    std::vector<float> m_Instances;
    Matrix4 m_LightViewProjection{1.0f};
    bool m_ShadowsOn = false;
    bool m_HasCasters = false;
    Vector3 m_BoundsMin{0}, m_BoundsMax{0};
};

}  // namespace gl
}  // namespace engine
