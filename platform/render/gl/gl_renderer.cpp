/*
 * Runs a whole frame from a hook on the engine's Render phase: it picks the image sizes and
 * targets, builds the draw groups, uploads them, bakes the pass states and then runs the passes in
 * order. The scene may be drawn smaller than the window and stretched, with the screen interface
 * added afterwards at full size. Targets are made on demand and kept until their size changes. All
 * GL work here needs the context to be current, and GL calls made past m_State leave its record
 * out of date.
 */
#include "platform/render/gl/gl_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/material.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace engine::gl {
namespace {

constexpr int kMinShadowMap = 64, kMaxShadowMap = 4096;
constexpr int kMinSceneHeight = 64;

// The authored limits, checked: a value out of range is told once and left
// to the renderer's default.
int ShadowMapSize(const RenderQuality& q, int fallback) {
    // Called every frame, so the last bad value is remembered: 8192 is reported once, and another
    // bad value is reported again.
    static int s_Told = 0;
    // Zero stands for "not set" and isn't an error.
    if (q.shadowMapSize == 0) return fallback;
    if (q.shadowMapSize >= kMinShadowMap && q.shadowMapSize <= kMaxShadowMap)
        return q.shadowMapSize;
    if (s_Told != q.shadowMapSize)
        Log::Error("RenderSettings: shadowMapSize {} is outside {} to {}; using {}",
                   q.shadowMapSize, kMinShadowMap, kMaxShadowMap, fallback);
    s_Told = q.shadowMapSize;
    return fallback;
}

int LimitedSceneHeight(const RenderQuality& q, int height) {
    static int s_Told = 0;
    if (q.maxSceneHeight == 0) return height;
    // Negative limits end up here too, as only 0 means no limit.
    if (q.maxSceneHeight < kMinSceneHeight) {
        if (s_Told != q.maxSceneHeight)
            Log::Error(
                "RenderSettings: maxSceneHeight {} is below {} pixels (0: no limit); "
                "drawing the scene at full resolution",
                q.maxSceneHeight, kMinSceneHeight);
        s_Told = q.maxSceneHeight;
        return height;
    }
    // A limit of 720 turns a height of 1080 into 720 but leaves 600 alone; the scene is never
    // enlarged.
    return std::min(height, q.maxSceneHeight);
}

}  // namespace

// The fallback material is plain magenta, so that a mesh whose own material can't be drawn stands
// out. The hooks are added last, once the shadow map and its framebuffer exist, because they
// capture this object.
GlRenderer::GlRenderer(Engine& engine, int width, int height, Options options)
    : m_Engine(engine),
      m_Options(std::move(options)),
      m_Width(width),
      m_Height(height),
      m_SceneWidth(width),
      m_SceneHeight(height),
      m_Programs(m_Options.es),
      m_Meshes(m_State),
      m_Fallback([] {
          auto m = std::make_unique<Material>();
          m->SetShader("unlit");
          m->SetMainColor(Color(1, 0, 1, 1));
          return m;
      }()),
      m_Builder(m_Programs, m_Textures, *m_Fallback),
      m_Passes(m_State, m_Meshes, m_Programs, m_Textures) {
    glGenFramebuffers(1, &m_ShadowFbo);
    MakeShadowMap(m_Options.shadowMapSize);
    m_Hook = m_Engine.AddHook(
        FramePhase::Render, [this] { DrawFrame(); }, 0);
    m_ViewHook = InstallCameraViewHook(m_Engine, *this);
}

GlRenderer::~GlRenderer() {
    // The hooks hold a pointer to this object, so they go before anything they use is freed.
    m_Engine.RemoveHook(m_Hook);
    m_Engine.RemoveHook(m_ViewHook);
    Free(m_Scene);
    Free(m_Effect);
    Free(m_Capture);
    glDeleteFramebuffers(1, &m_ShadowFbo);
    glDeleteTextures(1, &m_ShadowMap);
}

// Called at start and whenever the wanted size changes. The framebuffer is kept and only its depth
// texture is replaced.
void GlRenderer::MakeShadowMap(int size) {
    // Depth compared in the sampler, 2x2 filtered for free.
    if (m_ShadowMap) glDeleteTextures(1, &m_ShadowMap);
    glGenTextures(1, &m_ShadowMap);
    glBindTexture(GL_TEXTURE_2D, m_ShadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup returns the result of comparing the given depth with the stored one: 1 where it is
    // less or equal, so lit, and 0 behind a caster. Linear filtering then blends neighbouring
    // results into a soft edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowMap, 0);
    // The framebuffer has depth only; without this, desktop GL may treat it as incomplete for want
    // of a colour image.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_ShadowMapSize = size;
    // The binds above went past m_State, so its record of what is bound no longer holds.
    m_State.Reset();
}

// Returns at once when the target already fits, so it can be called every frame. Otherwise the old
// images are freed and new ones made, and the previous contents are lost.
void GlRenderer::Make(Target& t, int width, int height, bool depth) {
    if (t.fbo && t.width == width && t.height == height && (t.depth != 0) == depth) return;
    Free(t);
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    if (depth) {
        glGenRenderbuffers(1, &t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the {} x {} frame image can't be made", width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    t.width = width;
    t.height = height;
}

// Zeroing the target lets Make start afresh and makes a second call do nothing.
void GlRenderer::Free(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    t = {};
}

void GlRenderer::SetSize(int width, int height) {
    // A minimized window can report 0; the old size is kept because Bake and DrawFrame divide by
    // it.
    if (width <= 0 || height <= 0) return;
    // The images follow at the next frame, at the sizes it needs.
    m_Width = width;
    m_Height = height;
}

// Works out the pass states for this frame. It has to follow the choice of scene size, shadow map
// size and targets, as it copies them all.
void GlRenderer::Bake(const FrameView& view, GLuint sceneFbo, GLuint interfaceFbo) {
    (void)view;
    PassState base;
    base.framebuffer = sceneFbo;
    base.viewport = {0, 0, m_SceneWidth, m_SceneHeight};

    m_ShadowPass = {};
    m_ShadowPass.framebuffer = m_ShadowFbo;
    m_ShadowPass.viewport = {0, 0, m_ShadowMapSize, m_ShadowMapSize};
    m_ShadowPass.depthTest = m_ShadowPass.depthWrite = true;
    m_ShadowPass.polygonOffset = true;  // planes and quads cast too: no culling

    m_ClearPass = base;
    // Without depth writes glClear would leave the depth buffer as it was.
    m_ClearPass.depthWrite = true;

    // The camera's rectangle of the window, in the scene image's pixels.
    PassState scene = base;
    // With no main camera the viewport stays the whole scene image.
    if (const Camera* camera = Camera::Main()) {
        const Vector4 r = camera->PixelRect();
        // In a 1920 x 1080 window with a 1280 x 720 scene both factors are 2/3, so a camera
        // rectangle starting at x 960 and 960 wide becomes 640 and 640.
        const float sx = static_cast<float>(m_SceneWidth) / static_cast<float>(m_Width);
        const float sy = static_cast<float>(m_SceneHeight) / static_cast<float>(m_Height);
        scene.viewport = {
            static_cast<GLint>(std::lround(r.x * sx)), static_cast<GLint>(std::lround(r.y * sy)),
            static_cast<GLint>(std::lround(r.z * sx)), static_cast<GLint>(std::lround(r.w * sy))};
    }
    m_OpaquePass = scene;
    m_OpaquePass.depthTest = m_OpaquePass.depthWrite = true;
    m_OpaquePass.cullBack = true;

    m_TransparentPass = scene;
    // Tested against the opaque depth but not set to write, so that one see-through surface
    // doesn't hide another behind it.
    m_TransparentPass.depthTest = true;
    m_TransparentPass.cullBack = true;
    m_TransparentPass.blend = Blend::Alpha;

    m_WorldInterfacePass = scene;
    m_WorldInterfacePass.depthTest = true;
    m_WorldInterfacePass.blend = Blend::Alpha;

    m_ScreenPass = {};
    m_ScreenPass.framebuffer = interfaceFbo;
    // Window size, not scene size: the interface is drawn after the scene has been stretched.
    m_ScreenPass.viewport = {0, 0, m_Width, m_Height};
    m_ScreenPass.blend = Blend::Alpha;

    m_EffectPass = {};
    m_EffectPass.viewport = {0, 0, m_Width, m_Height};
}

// The order matters throughout: targets before Bake, Build before Upload, Upload before the first
// pass, and the draw list cleared only after the last pass has read it.
void GlRenderer::DrawFrame() {
    m_Stats = {};
    // Other code may have used GL since the last frame, so nothing remembered about its state can
    // be relied on.
    m_State.Reset();
    m_Meshes.FreeReleased();
    const FrameView& view = View();
    Camera* camera = Camera::Main();
    const Light* light = Light::Main();

    const RenderQuality quality = RenderSettings::Quality();
    if (int size = ShadowMapSize(quality, m_Options.shadowMapSize); size != m_ShadowMapSize)
        MakeShadowMap(size);
    m_SceneHeight = LimitedSceneHeight(quality, m_Height);
    // Keeps the window's proportions: 1366 x 768 limited to 720 gives 1366 * 720 / 768 = 1280.6,
    // so 1281. The floor of 1 matters for very narrow windows, where rounding could give 0.
    m_SceneWidth = m_SceneHeight == m_Height
                       ? m_Width
                       : std::max(1, static_cast<int>(std::lround(static_cast<double>(m_Width) *
                                                                  m_SceneHeight / m_Height)));
    const bool scaled = m_SceneHeight != m_Height;

    Material* effect = camera && camera->EffectEnabled() ? camera->EffectMaterial() : nullptr;
    const Program* effectProgram = effect ? m_Programs.ForEffect(*effect) : nullptr;
    // An effect whose program failed to build is dropped here, so the frame takes the direct route
    // to the window.
    if (effectProgram && !*effectProgram) effectProgram = nullptr;

    // Where each part of the frame goes: straight to the window unless it
    // must be read again or stretched.
    GLuint sceneFbo = 0, interfaceFbo = 0;
    GLuint effectSource = 0;
    // Scaled only: the scene goes to m_Scene and is stretched onto the window. Effect only: scene
    // and interface both go into m_Scene, which the effect reads. Both: m_Scene is stretched into
    // m_Effect, the interface is added there, and the effect reads that.
    if (scaled || effectProgram) {
        Make(m_Scene, m_SceneWidth, m_SceneHeight, true);
        sceneFbo = m_Scene.fbo;
        if (effectProgram) {
            if (scaled) Make(m_Effect, m_Width, m_Height, false);
            const Target& full = scaled ? m_Effect : m_Scene;
            interfaceFbo = full.fbo;
            effectSource = full.color;
        }
    }

    m_Builder.Build(m_Engine.GetScene(), view, light, Draws());
    m_Stats.meshes = m_Builder.MeshCount();
    m_Stats.skipped = m_Builder.SkippedCount() + static_cast<int>(Draws().Skipped());
    m_Passes.Upload(m_Builder, Draws());
    Bake(view, sceneFbo, interfaceFbo);

    Lighting lighting;
    lighting.shadowsOn = m_Builder.ShadowsOn();
    lighting.lightViewProjection = m_Builder.LightViewProjection();
    lighting.shadowMap = m_ShadowMap;
    // Without a light the colour and shadow strength keep their zero defaults, so the direction
    // only has to be a valid unit vector.
    lighting.lightDir =
        light ? math::Normalized(light->Direction()) : math::Normalized(Vector3(0.3f, -1, 0.5f));
    if (light) {
        const Color& c = light->GetColor();
        lighting.lightColor = Vector3(c.r, c.g, c.b) * light->Intensity();
        lighting.shadowStrength = math::Clamp01(light->m_ShadowStrength);
    }

    m_Passes.Shadow(m_ShadowPass, m_Builder, m_Stats);

    // Outside the camera's rectangle, the frame's own background; a camera
    // over the whole image leaves none, and one clear does.
    const bool drawn = view.valid && camera;
    const bool whole = drawn && m_OpaquePass.viewport == m_ClearPass.viewport;
    if (!whole) {
        // glClear obeys the write masks and the scissor, so the state is applied before each
        // clear.
        m_State.Apply(m_ClearPass);
        glClearColor(0.08f, 0.08f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (drawn) {
        PassState cameraClear = m_ClearPass;
        // glClear ignores the viewport, so the scissor is what keeps the camera's colour inside
        // its rectangle.
        cameraClear.scissor = !whole;
        cameraClear.scissorBox = m_OpaquePass.viewport;
        m_State.Apply(cameraClear);
        const Color& c = camera->ClearColor();
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        m_Passes.Opaque(m_OpaquePass, m_Builder, view, lighting, m_Stats);
        m_Passes.Transparent(m_TransparentPass, m_Builder, view, lighting, Draws(), m_Stats);
    }
    // Sits outside the test above because it returns by itself when the view isn't valid.
    m_Passes.WorldInterface(m_WorldInterfacePass, view, Draws(), m_Stats);
    // Comes after everything in the world and before the screen interface, which therefore isn't
    // blurred by the stretch.
    if (scaled)
        m_State.Blit(m_Scene.fbo, m_SceneWidth, m_SceneHeight, interfaceFbo, m_Width, m_Height,
                     true);
    m_Passes.ScreenInterface(m_ScreenPass, Draws(), m_Width, m_Height, m_Stats);
    if (effectProgram)
        m_Passes.Effect(m_EffectPass, *effectProgram, *effect, effectSource, m_Stats);

    m_LastFrameFbo = 0;
    // Copied before present, since a window's back buffer has no defined contents once it has been
    // swapped.
    if (m_Options.keepLastFrame) {
        Make(m_Capture, m_Width, m_Height, false);
        m_State.Blit(0, m_Width, m_Height, m_Capture.fbo, m_Width, m_Height, false);
        m_LastFrameFbo = m_Capture.fbo;
    }
    m_State.UseProgram(0);
    m_State.BindVertexArray(0);
    if (m_Options.present) m_Options.present();
    Draws().Clear();
}

// Fills `out` with RGBA rows, top row first. It reads the kept copy when there is one, otherwise
// framebuffer 0.
void GlRenderer::ReadPixels(std::vector<uint8_t>& out) const {
    const size_t row = static_cast<size_t>(m_Width) * 4;
    out.resize(row * static_cast<size_t>(m_Height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_LastFrameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images start at the top.
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With a height of 5 it exchanges 0 with 4 and 1 with 3, and
    // row 2 stays where it is.
    for (int y = 0; y < m_Height / 2; ++y) {
        uint8_t* a = out.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.data() + static_cast<size_t>(m_Height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
}

// `error` is written only on failure, when the result is false.
bool GlRenderer::WritePng(const std::filesystem::path& file, std::string& error) const {
    std::vector<uint8_t> pixels;
    ReadPixels(pixels);
    if (!stbi_write_png(file.string().c_str(), m_Width, m_Height, 4, pixels.data(), m_Width * 4)) {
        error = "can't write '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace engine::gl
