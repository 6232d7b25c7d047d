#include "platform/render/gl/gl_renderer.h"

#include <stb_image_write.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/asset_database.h"
#include "platform/assets/material.h"
#include "platform/core/transform.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace engine::gl {
namespace {

// Per instance: model matrix (16), normal matrix (9), receives shadows (1).
constexpr int kInstanceFloats = 26;
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

const Program& Builtin(const Program* table, BuiltinShader s) {
    return table[static_cast<int>(s)];
}

void SetInstanceAttributes(size_t firstInstance) {
    const size_t base = firstInstance * kInstanceStride;
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModel0 + i);
        glVertexAttribPointer(kModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        glVertexAttribDivisor(kModel0 + i, 1);
    }
    for (GLuint i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(kNormalMatrix0 + i);
        glVertexAttribPointer(kNormalMatrix0 + i, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + (16 + i * 3) * sizeof(float)));
        glVertexAttribDivisor(kNormalMatrix0 + i, 1);
    }
    glEnableVertexAttribArray(kReceiveShadows);
    glVertexAttribPointer(kReceiveShadows, 1, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(base + 25 * sizeof(float)));
    glVertexAttribDivisor(kReceiveShadows, 1);
}

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Additive)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

bool IsShaderFile(const std::string& name) {
    return name.find('/') != std::string::npos ||
           (name.size() > 5 && name.compare(name.size() - 5, 5, ".glsl") == 0);
}

}  // namespace

GlRenderer::GlRenderer(Engine& engine, int width, int height, Options options)
    : m_Engine(engine), m_Options(std::move(options)), m_Width(width), m_Height(height) {
    for (int i = 0; i < static_cast<int>(BuiltinShader::Count); ++i) {
        std::string error;
        m_Builtin[i] = BuildBuiltin(static_cast<BuiltinShader>(i), m_Options.es, error);
        if (!m_Builtin[i]) Log::Error("Built-in shader {}: {}", i, error);
    }
    m_Fallback = std::make_unique<Material>();
    m_Fallback->SetShader("unlit");
    m_Fallback->SetMainColor(Color(1, 0, 1, 1));

    glGenBuffers(1, &m_InstanceVbo);
    glGenVertexArrays(1, &m_ListVao);
    glGenBuffers(1, &m_ListVbo);
    glGenBuffers(1, &m_ListIbo);
    glBindVertexArray(m_ListVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ListVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ListIbo);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    glBindVertexArray(0);
    glGenVertexArrays(1, &m_EmptyVao);

    // The shadow map: depth compared in the sampler, 2x2 filtered for free.
    glGenTextures(1, &m_ShadowMap);
    glBindTexture(GL_TEXTURE_2D, m_ShadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, m_Options.shadowMapSize,
                 m_Options.shadowMapSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_ShadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_ShadowMap, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    CreateTargets();

    m_Hook = m_Engine.AddHook(
        FramePhase::Render, [this] { DrawFrame(); }, 0);
    m_ViewHook = InstallCameraViewHook(m_Engine, *this);
    MeshLibrary::Global().AddListener(this);
}

GlRenderer::~GlRenderer() {
    MeshLibrary::Global().RemoveListener(this);
    m_Engine.RemoveHook(m_Hook);
    m_Engine.RemoveHook(m_ViewHook);
    DestroyTargets();
    for (GpuMesh& m : m_Meshes)
        DeleteMesh(m);
    for (Program& p : m_Builtin)
        if (p) glDeleteProgram(p.id);
    for (auto& [name, p] : m_FileShaders)
        if (p) glDeleteProgram(p.id);
    glDeleteBuffers(1, &m_InstanceVbo);
    glDeleteVertexArrays(1, &m_ListVao);
    glDeleteBuffers(1, &m_ListVbo);
    glDeleteBuffers(1, &m_ListIbo);
    glDeleteVertexArrays(1, &m_EmptyVao);
    glDeleteFramebuffers(1, &m_ShadowFbo);
    glDeleteTextures(1, &m_ShadowMap);
}

void GlRenderer::CreateTargets() {
    auto colour = [this](GLuint& fbo, GLuint& tex) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Width, m_Height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    };
    colour(m_SceneFbo, m_SceneColor);
    glGenRenderbuffers(1, &m_SceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_SceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_Width, m_Height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_SceneDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("Renderer: the {} x {} frame image can't be made", m_Width, m_Height);
    colour(m_EffectFbo, m_EffectColor);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    m_LastFrameFbo = m_SceneFbo;
}

void GlRenderer::DestroyTargets() {
    glDeleteFramebuffers(1, &m_SceneFbo);
    glDeleteTextures(1, &m_SceneColor);
    glDeleteRenderbuffers(1, &m_SceneDepth);
    glDeleteFramebuffers(1, &m_EffectFbo);
    glDeleteTextures(1, &m_EffectColor);
}

void GlRenderer::SetSize(int width, int height) {
    if (width <= 0 || height <= 0 || (width == m_Width && height == m_Height)) return;
    m_Width = width;
    m_Height = height;
    DestroyTargets();
    CreateTargets();
}

const GlRenderer::GpuMesh& GlRenderer::Gpu(const MeshData& mesh) {
    if (mesh.id >= m_Meshes.size()) m_Meshes.resize(mesh.id + 1);
    GpuMesh& g = m_Meshes[mesh.id];
    if (g.vao && g.version == mesh.version) return g;
    ++m_Stats.uploads;
    const bool fresh = !g.vao;
    // A mesh already written to is likely to be written again (a panning
    // copy): tell the driver so when its storage is made.
    const GLenum usage = mesh.version == 0 ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW;
    if (fresh) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    // Interleaved: position, normal, uv.
    m_VertexScratch.clear();
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vector3& p = mesh.positions[i];
        const Vector3& n = mesh.normals[i];
        const Vector2& uv = mesh.uvs[i];
        m_VertexScratch.insert(m_VertexScratch.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const auto vertexBytes = static_cast<GLsizeiptr>(m_VertexScratch.size() * sizeof(float));
    if (!fresh && g.vertexCount == mesh.positions.size())
        glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, m_VertexScratch.data());
    else
        glBufferData(GL_ARRAY_BUFFER, vertexBytes, m_VertexScratch.data(), usage);
    // The element buffer belongs to the vertex array, bound above.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    if (fresh || g.indexVersion != mesh.indexVersion) {
        const auto indexBytes = static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t));
        if (!fresh && static_cast<size_t>(g.indexCount) == mesh.indices.size())
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, mesh.indices.data());
        else
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexBytes, mesh.indices.data(), usage);
    }
    if (fresh) {
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(kUv);
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(6 * sizeof(float)));
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.indices.size());
    g.vertexCount = mesh.positions.size();
    g.version = mesh.version;
    g.indexVersion = mesh.indexVersion;
    return g;
}

void GlRenderer::DeleteMesh(GpuMesh& g) {
    if (!g.vao) return;  // released twice before a frame: freed already
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    g = {};
}

void GlRenderer::OnMeshReleased(uint32_t id) {
    if (id < m_Meshes.size() && m_Meshes[id].vao) m_Released.push_back(id);
}

void GlRenderer::FreeReleasedMeshes() {
    for (uint32_t id : m_Released)
        DeleteMesh(m_Meshes[id]);
    m_Released.clear();
}

size_t GlRenderer::GpuMeshCount() const {
    return static_cast<size_t>(
        std::count_if(m_Meshes.begin(), m_Meshes.end(), [](const GpuMesh& g) { return g.vao; }));
}

const Program* GlRenderer::MeshProgram(const Material& material, bool& transparent) {
    const std::string& name = material.Shader();
    transparent = material.MainColor().a < 0.999f;
    if (name == "lit" || name.empty()) return &Builtin(m_Builtin, BuiltinShader::Lit);
    if (name == "unlit" || name == "greyscale") return &Builtin(m_Builtin, BuiltinShader::Unlit);
    if (name == "sprite" || name == "ui" || name == "text") {
        transparent = true;
        return &Builtin(m_Builtin, BuiltinShader::Unlit);
    }
    auto it = m_FileShaders.find(name);
    if (it == m_FileShaders.end()) {
        Program p;
        std::string why;
        if (!IsShaderFile(name)) {
            why =
                "unknown shader (built in: lit, unlit, sprite, ui, text, greyscale; or a "
                ".glsl file in the resources folder)";
        } else if (auto file = AssetDatabase::Global().Resolve(name, &why)) {
            std::ifstream in(*file, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!in)
                why = "can't be read";
            else
                p = BuildMeshFragment(text.str(), m_Options.es, why);
        }
        if (!p)
            Log::Error("Shader '{}' (material '{}'): {}; drawing it magenta", name, material.Path(),
                       why);
        it = m_FileShaders.emplace(name, p).first;
    }
    return it->second ? &it->second : nullptr;
}

const Program* GlRenderer::EffectProgram(const Material& material) {
    if (material.Shader() == "greyscale") return &Builtin(m_Builtin, BuiltinShader::Greyscale);
    if (m_ToldShader.find(material.Shader()) == m_ToldShader.end() &&
        m_ToldShader.emplace(material.Shader(), true).second)
        Log::Error(
            "Effect material '{}': shader '{}' is not a full-screen effect (known: "
            "greyscale); the effect is skipped",
            material.Path(), material.Shader());
    return nullptr;
}

GLuint GlRenderer::MaterialTexture(const Material& material) {
    if (material.TexturePath().empty()) return m_Textures.White();
    TextureId id = m_Textures.Load(material.TexturePath());
    return id ? m_Textures.Handle(id) : m_Textures.Magenta();
}

void GlRenderer::Collect(const FrameView& view) {
    m_Items.clear();
    Vector3 forward = view.rotation * math::kForward;
    bool first = true;
    for (MeshRenderer* r : MeshRenderer::AllEnabled()) {
        if (&r->GetScene() != &m_Engine.GetScene()) continue;
        const MeshData* mesh = r->Mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Material* material = r->GetMaterial();
        bool transparent = false;
        const Program* program = material ? MeshProgram(*material, transparent) : nullptr;
        if (!program || !*program) {
            material = m_Fallback.get();
            transparent = false;
            program = &Builtin(m_Builtin, BuiltinShader::Unlit);
        }
        MeshItem item{program,
                      mesh,
                      material,
                      MaterialTexture(*material),
                      transparent,
                      r->CastShadows() && !transparent,
                      r->ReceiveShadows(),
                      0,
                      r->GetTransform().LocalToWorldMatrix()};
        Vector3 centre =
            Vector3(item.model * Vector4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1));
        item.depth = glm::dot(centre - view.position, forward);
        // World bounds of the shadow casters: the light's view is fitted to them.
        if (item.cast) {
            Vector3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
            Vector3 extent = glm::abs(Vector3(item.model[0])) * half.x +
                             glm::abs(Vector3(item.model[1])) * half.y +
                             glm::abs(Vector3(item.model[2])) * half.z;
            m_BoundsMin = first ? centre - extent : glm::min(m_BoundsMin, centre - extent);
            m_BoundsMax = first ? centre + extent : glm::max(m_BoundsMax, centre + extent);
            first = false;
        }
        m_Items.push_back(item);
    }
    m_Stats.meshes = static_cast<int>(m_Items.size());
    m_HasCasters = !first;
}

void GlRenderer::AppendInstance(const MeshItem& item) {
    const float* m = &item.model[0][0];
    m_Instances.insert(m_Instances.end(), m, m + 16);
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const float* nf = &n[0][0];
    m_Instances.insert(m_Instances.end(), nf, nf + 9);
    m_Instances.push_back(item.receive ? 1.0f : 0.0f);
}

void GlRenderer::BuildGroups() {
    m_Opaque.clear();
    m_Casters.clear();
    m_OpaqueGroups.clear();
    m_CasterGroups.clear();
    m_TransparentGroups.clear();
    m_Transparent.clear();
    m_Instances.clear();
    for (uint32_t i = 0; i < m_Items.size(); ++i) {
        const MeshItem& it = m_Items[i];
        if (!it.transparent) m_Opaque.push_back(i);
        if (it.cast && m_ShadowsOn) m_Casters.push_back(i);
        if (it.transparent) m_Transparent.push_back({it.depth, i, true, i});
    }
    auto key = [this](uint32_t i) {
        const MeshItem& it = m_Items[i];
        return std::make_tuple(it.program, it.mesh->id, it.material, it.texture, i);
    };
    std::sort(m_Opaque.begin(), m_Opaque.end(),
              [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    std::sort(m_Casters.begin(), m_Casters.end(), [this](uint32_t a, uint32_t b) {
        return m_Items[a].mesh->id != m_Items[b].mesh->id
                   ? m_Items[a].mesh->id < m_Items[b].mesh->id
                   : a < b;
    });
    uint32_t instance = 0;
    for (uint32_t i : m_Opaque) {
        const MeshItem& it = m_Items[i];
        Group* last = m_OpaqueGroups.empty() ? nullptr : &m_OpaqueGroups.back();
        if (last && last->program == it.program && last->mesh == it.mesh &&
            last->material == it.material && last->texture == it.texture)
            ++last->count;
        else
            m_OpaqueGroups.push_back({it.program, it.mesh, it.material, it.texture, instance, 1});
        AppendInstance(it);
        ++instance;
    }
    for (uint32_t i : m_Casters) {
        const MeshItem& it = m_Items[i];
        Group* last = m_CasterGroups.empty() ? nullptr : &m_CasterGroups.back();
        if (last && last->mesh == it.mesh)
            ++last->count;
        else
            m_CasterGroups.push_back({nullptr, it.mesh, nullptr, 0, instance, 1});
        AppendInstance(it);
        ++instance;
    }

    // Transparent meshes and world batches of the draw list, back to front.
    const std::vector<DrawBatch>& batches = Draws().Batches();
    for (uint32_t b = 0; b < batches.size(); ++b)
        if (batches[b].key.space == DrawSpace::WorldTransparent)
            m_Transparent.push_back(
                {batches[b].depth, static_cast<uint32_t>(m_Items.size()) + b, false, b});
    std::sort(m_Transparent.begin(), m_Transparent.end(),
              [](const TransparentStep& a, const TransparentStep& b) {
                  return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
              });
    // Neighbouring meshes of one kind in that order stay one draw.
    for (TransparentStep& step : m_Transparent) {
        if (!step.mesh) continue;
        const MeshItem& it = m_Items[step.index];
        Group* last = m_TransparentGroups.empty() ? nullptr : &m_TransparentGroups.back();
        bool follows = &step != m_Transparent.data() && (&step - 1)->mesh;
        if (follows && last && last->program == it.program && last->mesh == it.mesh &&
            last->material == it.material && last->texture == it.texture) {
            ++last->count;
            step.index = UINT32_MAX;  // drawn with the run it joined
        } else {
            m_TransparentGroups.push_back(
                {it.program, it.mesh, it.material, it.texture, instance, 1});
            step.index = static_cast<uint32_t>(m_TransparentGroups.size() - 1);
        }
        AppendInstance(it);
        ++instance;
    }
}

namespace {

// Fills the buffer bound to `target` with `bytes` of `data`, growing it (by
// doubling, so a steady frame never reallocates) when it is too small.
void StreamBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

void GlRenderer::UploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    StreamBuffer(GL_ARRAY_BUFFER, m_InstanceCapacity, m_Instances.data(),
                 m_Instances.size() * sizeof(float));

    const DrawList& list = Draws();
    glBindBuffer(GL_ARRAY_BUFFER, m_ListVbo);
    StreamBuffer(GL_ARRAY_BUFFER, m_ListVertexCapacity, list.Vertices().data(),
                 list.Vertices().size() * sizeof(DrawVertex));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The element buffer belongs to the vertex array: bind that to reach it.
    glBindVertexArray(m_ListVao);
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ListIndexCapacity, list.Indices().data(),
                 list.Indices().size() * sizeof(uint32_t));
    glBindVertexArray(0);
}

void GlRenderer::ShadowPass() {
    const Program& p = Builtin(m_Builtin, BuiltinShader::Shadow);
    if (!m_ShadowsOn || m_CasterGroups.empty() || !p) return;
    glBindFramebuffer(GL_FRAMEBUFFER, m_ShadowFbo);
    glViewport(0, 0, m_Options.shadowMapSize, m_Options.shadowMapSize);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // planes and quads cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &m_LightViewProjection[0][0]);
    for (const Group& g : m_CasterGroups) {
        const GpuMesh& gpu = Gpu(*g.mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
        SetInstanceAttributes(g.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(g.count));
        ++m_Stats.drawCalls;
        m_Stats.triangles += gpu.indexCount / 3 * static_cast<int>(g.count);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

void GlRenderer::MeshUniforms(const Program& p, const FrameView& view) {
    const AmbientSettings ambient = RenderSettings::Current();
    const Light* light = Light::Main();
    Vector3 dir =
        light ? math::Normalized(light->Direction()) : math::Normalized(Vector3(0.3f, -1, 0.5f));
    Color lc = light ? light->GetColor() : Color(0, 0, 0, 1);
    float intensity = light ? light->Intensity() : 0;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    if (p.lightViewProjection >= 0)
        glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, &m_LightViewProjection[0][0]);
    if (p.lightDir >= 0) glUniform3f(p.lightDir, dir.x, dir.y, dir.z);
    if (p.lightColor >= 0)
        glUniform3f(p.lightColor, lc.r * intensity, lc.g * intensity, lc.b * intensity);
    if (p.ambientSky >= 0) glUniform3f(p.ambientSky, ambient.sky.r, ambient.sky.g, ambient.sky.b);
    if (p.ambientGround >= 0)
        glUniform3f(p.ambientGround, ambient.ground.r, ambient.ground.g, ambient.ground.b);
    if (p.shadowOn >= 0) glUniform1f(p.shadowOn, m_ShadowsOn ? 1.0f : 0.0f);
    if (p.shadowStrength >= 0)
        glUniform1f(p.shadowStrength, light ? math::Clamp01(light->m_ShadowStrength) : 0);
    if (p.shadowTexel >= 0) {
        float t = 1.0f / static_cast<float>(m_Options.shadowMapSize);
        glUniform2f(p.shadowTexel, t, t);
    }
    if (p.cameraPos >= 0)
        glUniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
    if (p.fog >= 0) glUniform3f(p.fog, ambient.fogStart, ambient.fogEnd, ambient.fog ? 1.0f : 0.0f);
    if (p.fogColor >= 0)
        glUniform3f(p.fogColor, ambient.fogColor.r, ambient.fogColor.g, ambient.fogColor.b);
}

void GlRenderer::DrawGroup(const Group& g) {
    const Material& m = *g.material;
    const Color& c = m.MainColor();
    glUniform4f(g.program->color, c.r, c.g, c.b, c.a);
    if (g.program->texTransform >= 0)
        glUniform4f(g.program->texTransform, m.TextureOffset().x, m.TextureOffset().y,
                    m.TextureScale().x, m.TextureScale().y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.texture);
    const GpuMesh& gpu = Gpu(*g.mesh);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    SetInstanceAttributes(g.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(g.count));
    ++m_Stats.drawCalls;
    m_Stats.triangles += gpu.indexCount / 3 * static_cast<int>(g.count);
}

void GlRenderer::DrawListBatch(const DrawBatch& b, const Program*& current,
                               const Matrix4& viewProjection) {
    const Program* p = &Builtin(
        m_Builtin, b.key.shader == DrawShader::Text ? BuiltinShader::Text : BuiltinShader::Sprite);
    if (!*p || b.indexCount == 0) return;
    if (p != current) {
        glUseProgram(p->id);
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        current = p;
    }
    SetBlend(b.key.blend);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Textures.Handle(b.key.texture));
    glBindVertexArray(m_ListVao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * 4));
    ++m_Stats.drawCalls;
    m_Stats.triangles += static_cast<int>(b.indexCount / 3);
}

void GlRenderer::DrawListBatches(const FrameView& view) {
    const std::vector<DrawBatch>& batches = Draws().Batches();
    // World-space interface: in order, depth-tested against the world.
    const Program* current = nullptr;
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (view.valid)
        for (const DrawBatch& b : batches)
            if (b.key.space == DrawSpace::WorldInterface)
                DrawListBatch(b, current, view.viewProjection);

    // Screen-space canvases: whole framebuffer, pixels from the bottom-left,
    // by canvas order, then as appended.
    m_ScreenBatches.clear();
    for (uint32_t i = 0; i < batches.size(); ++i)
        if (batches[i].key.space == DrawSpace::ScreenInterface) m_ScreenBatches.push_back(i);
    std::sort(m_ScreenBatches.begin(), m_ScreenBatches.end(), [&](uint32_t a, uint32_t b) {
        return batches[a].key.order != batches[b].key.order
                   ? batches[a].key.order < batches[b].key.order
                   : a < b;
    });
    glViewport(0, 0, m_Width, m_Height);
    glDisable(GL_DEPTH_TEST);
    Matrix4 screen = glm::ortho(0.0f, static_cast<float>(m_Width), 0.0f,
                                static_cast<float>(m_Height), -1.0f, 1.0f);
    current = nullptr;
    for (uint32_t i : m_ScreenBatches) {
        const DrawKey& k = batches[i].key;
        if (k.clipW > 0 && k.clipH > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(k.clipX, k.clipY, k.clipW, k.clipH);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        DrawListBatch(batches[i], current, screen);
    }
    glDisable(GL_SCISSOR_TEST);
}

void GlRenderer::DrawFrame() {
    m_Stats = {};
    FreeReleasedMeshes();
    const FrameView& view = View();
    Camera* camera = Camera::Main();
    const Light* light = Light::Main();

    if (view.valid)
        Collect(view);
    else
        m_Items.clear();
    m_ShadowsOn = view.valid && light && light->Shadows() && !m_Items.empty();
    m_ShadowsOn = m_ShadowsOn && m_HasCasters;
    if (m_ShadowsOn) {
        // An orthographic view along the light, fitted around the casters'
        // bounds as the light sees them.
        Vector3 dir = math::Normalized(light->Direction());
        Vector3 up = std::fabs(dir.y) > 0.99f ? math::kForward : math::kUp;
        Matrix4 lightView = glm::inverse(glm::mat4_cast(math::LookRotation(dir, up)));
        Vector3 lo(1e30f), hi(-1e30f);
        for (int i = 0; i < 8; ++i) {
            Vector3 corner((i & 1) ? m_BoundsMax.x : m_BoundsMin.x,
                           (i & 2) ? m_BoundsMax.y : m_BoundsMin.y,
                           (i & 4) ? m_BoundsMax.z : m_BoundsMin.z);
            Vector3 p = Vector3(lightView * Vector4(corner, 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // Receivers below the casters (the ground) must stay inside the depth range.
        float pad = 0.25f + 0.02f * glm::length(hi - lo);
        m_LightViewProjection = glm::orthoLH_NO(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad,
                                                lo.z - 50.0f, hi.z + 50.0f) *
                                lightView;
    }
    BuildGroups();
    UploadInstances();
    ShadowPass();

    // The main pass, into the frame image.
    glBindFramebuffer(GL_FRAMEBUFFER, m_SceneFbo);
    glViewport(0, 0, m_Width, m_Height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (view.valid && camera) {
        Vector4 r = camera->PixelRect();
        GLint x = static_cast<GLint>(r.x), y = static_cast<GLint>(r.y);
        GLsizei w = static_cast<GLsizei>(r.z), h = static_cast<GLsizei>(r.w);
        glViewport(x, y, w, h);
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, w, h);
        const Color& c = camera->ClearColor();
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, m_ShadowMap);
        const Program* current = nullptr;
        for (const Group& g : m_OpaqueGroups) {
            if (g.program != current) {
                glUseProgram(g.program->id);
                MeshUniforms(*g.program, view);
                current = g.program;
            }
            DrawGroup(g);
            ++m_Stats.groups;
        }

        // Transparent meshes and world batches, back to front.
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        current = nullptr;
        const Program* listProgram = nullptr;
        const std::vector<DrawBatch>& batches = Draws().Batches();
        for (const TransparentStep& step : m_Transparent) {
            if (step.mesh) {
                if (step.index == UINT32_MAX) continue;
                const Group& g = m_TransparentGroups[step.index];
                glEnable(GL_CULL_FACE);
                SetBlend(BlendMode::Alpha);
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, m_ShadowMap);
                if (g.program != current) {
                    glUseProgram(g.program->id);
                    MeshUniforms(*g.program, view);
                    current = g.program;
                }
                listProgram = nullptr;
                DrawGroup(g);
            } else {
                glDisable(GL_CULL_FACE);
                current = nullptr;
                DrawListBatch(batches[step.index], listProgram, view.viewProjection);
            }
        }
        glActiveTexture(GL_TEXTURE0);
    }
    glEnable(GL_BLEND);
    DrawListBatches(view);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    // The full-screen effect pass.
    m_LastFrameFbo = m_SceneFbo;
    Material* effect = camera && camera->EffectEnabled() ? camera->EffectMaterial() : nullptr;
    const Program* ep = effect ? EffectProgram(*effect) : nullptr;
    if (ep && *ep) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_EffectFbo);
        glViewport(0, 0, m_Width, m_Height);
        glDisable(GL_DEPTH_TEST);
        glUseProgram(ep->id);
        // "_bwBlend" is the slow-motion greyscale's blend; "_Amount" the generic one.
        if (ep->amount >= 0)
            glUniform1f(ep->amount, effect->HasFloat("_bwBlend")
                                        ? effect->GetFloat("_bwBlend")
                                        : effect->GetFloat("_Amount", 1.0f));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, m_SceneColor);
        glBindVertexArray(m_EmptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++m_Stats.drawCalls;
        ++m_Stats.triangles;
        m_LastFrameFbo = m_EffectFbo;
    }
    glBindVertexArray(0);
    glUseProgram(0);

    // Show it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_LastFrameFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, m_Width, m_Height, 0, 0, m_Width, m_Height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_Options.present) m_Options.present();
    Draws().Clear();
}

void GlRenderer::ReadPixels(std::vector<uint8_t>& out) const {
    const size_t row = static_cast<size_t>(m_Width) * 4;
    out.resize(row * static_cast<size_t>(m_Height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_LastFrameFbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_Width, m_Height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom row first; images start at the top.
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < m_Height / 2; ++y) {
        uint8_t* a = out.data() + static_cast<size_t>(y) * row;
        uint8_t* b = out.data() + static_cast<size_t>(m_Height - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
}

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
