#pragma once
// GlRenderer: draws the scene with OpenGL 3.3 core (or ES 3.0) in the
// Render phase (hook order 0), after every producer has filled the draw list.
//
// One frame: the frame builder works out what to draw (gl_frame_builder.h),
// then the passes draw it (gl_passes.h), in order: the shadow map, opaque
// meshes, transparent meshes with the draw list's world batches, the
// world-space and screen-space interface, and the main camera's full-screen
// effect when it has one switched on.
//
// The frame goes straight into the window unless something needs an image
// of it: a full-screen effect (which reads the frame), a 3D scene drawn
// below the window's resolution (RenderSettings' maxSceneHeight; the
// interface is drawn at full resolution over it), or `keepLastFrame`, which
// copies each finished frame aside so it can be read back (screenshots,
// tests) however the run ended. A frame allocates nothing once its buffers
// have grown to the scene's size.

#include "platform/render/gl/gl_api.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/render/gl/gl_frame_builder.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_passes.h"
#include "platform/render/gl/gl_program_library.h"
#include "platform/render/gl/gl_state.h"
#include "platform/render/gl/gl_texture_store.h"
#include "platform/render/renderer.h"

namespace engine {

class Material;

namespace gl {

class GlRenderer : public Renderer {
  public:
    struct Options {
        bool es = false;                // the context is OpenGL ES 3.0
        std::function<void()> present;  // shows the default framebuffer (swap)
        // The shadow map's size in texels, unless the scene's RenderSettings
        // name one.
        int shadowMapSize = 1024;
        // Keep a copy of each finished frame for ReadPixels and WritePng. Off,
        // a frame drawn straight into the window is read from the window's
        // back buffer, which only holds it until `present`.
        bool keepLastFrame = true;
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
    size_t GpuMeshCount() const { return m_Meshes.Count(); }
    // The 3D scene's size in pixels in the last frame (below the window's
    // when its RenderSettings limit the scene's resolution).
    int SceneWidth() const { return m_SceneWidth; }
    int SceneHeight() const { return m_SceneHeight; }
    // The pipeline state the passes set, and how often it changed.
    const GlState& State() const { return m_State; }

    // The last frame as RGBA8 rows, top row first (Width x Height).
    void ReadPixels(std::vector<uint8_t>& out) const;
    // Writes the last frame as a PNG; false with the reason on failure.
    bool WritePng(const std::filesystem::path& file, std::string& error) const;

  private:
    // A colour image to draw into, with a depth buffer when it holds the scene.
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    static void Make(Target& t, int width, int height, bool depth);
    static void Free(Target& t);
    void MakeShadowMap(int size);
    void Bake(const FrameView& view, GLuint sceneFbo, GLuint interfaceFbo);

    Engine& m_Engine;
    Engine::HookId m_Hook = 0, m_ViewHook = 0;
    Options m_Options;
    int m_Width, m_Height;
    int m_SceneWidth, m_SceneHeight;
    GlState m_State;
    GlTextureStore m_Textures;
    ProgramLibrary m_Programs;
    MeshCache m_Meshes;
    std::unique_ptr<Material> m_Fallback;
    FrameBuilder m_Builder;
    Passes m_Passes;
    RenderStats m_Stats;

    Target m_Scene;    // the 3D scene, when it can't go straight to the window
    Target m_Effect;   // the full-size frame a scaled scene's effect reads
    Target m_Capture;  // the last finished frame, kept for reading back
    GLuint m_ShadowFbo = 0, m_ShadowMap = 0;
    int m_ShadowMapSize = 0;
    GLuint m_LastFrameFbo = 0;

    // Baked each frame from the sizes and the camera's rectangle.
    PassState m_ShadowPass, m_ClearPass, m_OpaquePass, m_TransparentPass;
    PassState m_WorldInterfacePass, m_ScreenPass, m_EffectPass;
};

}  // namespace gl
}  // namespace engine
