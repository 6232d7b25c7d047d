/*
 * Turns the frame builder's groups and the draw list's batches into GL draw calls. Upload streams
 * the instance data and list geometry first, since the passes only point into those buffers. Mesh
 * passes go through DrawInstances, which fetches buffers from the mesh cache and aims the instance
 * attributes at the group's slice; sprites, text and interface go through ListBatch. Each pass
 * applies its PassState before drawing and tracks the program in use, so that frame-wide uniforms
 * are sent only when the program changes. RenderStats is added to along the way and never reset
 * here.
 */
#include "platform/render/gl/gl_passes.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/material.h"
#include "platform/render/draw_list.h"
#include "platform/render/gl/gl_frame_builder.h"
#include "platform/render/gl/gl_mesh_cache.h"
#include "platform/render/gl/gl_program_library.h"
#include "platform/render/gl/gl_texture_store.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"

namespace engine::gl {
namespace {

constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// Fills the buffer bound to `target` with `bytes` of `data`, growing it (by
// doubling, so a steady frame never reallocates) when it is too small.
void StreamBuffer(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    // With a capacity of 1000, a request for 1200 bytes allocates 2000, while one for 5000
    // allocates exactly 5000. Reallocating drops the old contents, which is fine because the whole
    // range in use is written again below.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Every mode other than Additive is drawn with alpha blending.
Blend ToBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? Blend::Additive : Blend::Alpha;
}

}  // namespace

// Needs a current GL context. The attribute layout of the draw list is recorded once in m_ListVao,
// so drawing a batch later takes only a bind of that array.
Passes::Passes(GlState& state, MeshCache& meshes, ProgramLibrary& programs,
               GlTextureStore& textures)
    : m_State(state), m_Meshes(meshes), m_Programs(programs), m_Textures(textures) {
    glGenBuffers(1, &m_InstanceVbo);
    glGenVertexArrays(1, &m_ListVao);
    glGenBuffers(1, &m_ListVbo);
    glGenBuffers(1, &m_ListIbo);
    m_State.BindVertexArray(m_ListVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_ListVbo);
    // This binding is stored in m_ListVao, and Upload relies on it: it binds the array and writes
    // to the element buffer without naming m_ListIbo again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ListIbo);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE normalizes the four colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DrawVertex),
                          reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
    // Unbound so that a later element buffer bind can't replace the one recorded in m_ListVao.
    m_State.BindVertexArray(0);
    glGenVertexArrays(1, &m_EmptyVao);
}

Passes::~Passes() {
    glDeleteBuffers(1, &m_InstanceVbo);
    glDeleteVertexArrays(1, &m_ListVao);
    glDeleteBuffers(1, &m_ListVbo);
    glDeleteBuffers(1, &m_ListIbo);
    glDeleteVertexArrays(1, &m_EmptyVao);
}

void Passes::Upload(const FrameBuilder& frame, const DrawList& list) {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    StreamBuffer(GL_ARRAY_BUFFER, m_InstanceCapacity, frame.Instances().data(),
                 frame.Instances().size() * sizeof(float));
    glBindBuffer(GL_ARRAY_BUFFER, m_ListVbo);
    StreamBuffer(GL_ARRAY_BUFFER, m_ListVertexCapacity, list.Vertices().data(),
                 list.Vertices().size() * sizeof(DrawVertex));
    // The element buffer belongs to the vertex array: bind that to reach it.
    m_State.BindVertexArray(m_ListVao);
    StreamBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ListIndexCapacity, list.Indices().data(),
                 list.Indices().size() * sizeof(uint32_t));
}

// The draw call takes no first instance, so the group's offset goes into the attribute pointers
// instead. They are stored in the bound vertex array, so the mesh's own must be bound before this
// call, and they are set again for each draw because groups sharing a mesh start at different
// instances.
void Passes::InstanceAttributes(uint32_t firstInstance) {
    // Each mesh's vertex array takes the instance buffer at the group's
    // first instance.
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceVbo);
    const size_t base = static_cast<size_t>(firstInstance) * kInstanceStride;
    // A matrix attribute takes one location per column. The model's four columns start at bytes 0,
    // 16, 32 and 48 of an instance, the normal matrix's three at 64, 76 and 88, and the shadow
    // flag sits at 100. This must match the order in which the frame builder writes its floats.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(kModel0 + i);
        glVertexAttribPointer(kModel0 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + i * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance rather than once per vertex.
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

void Passes::Shadow(const PassState& pass, const FrameBuilder& frame, RenderStats& stats) {
    const Program& p = m_Programs.Builtin(BuiltinShader::Shadow);
    if (!frame.ShadowsOn() || frame.Casters().empty() || !p) return;
    m_State.Apply(pass);
    // Cleared after Apply because glClear obeys the depth write mask and writes to the bound
    // framebuffer, both of which the pass state sets.
    glClear(GL_DEPTH_BUFFER_BIT);
    m_State.UseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &frame.LightViewProjection()[0][0]);
    for (const DrawGroup& g : frame.Casters())
        DrawInstances(g, stats);
}

// Get comes first because an upload binds the mesh's vertex array itself and may change
// indexCount. The caller must already have the program and its uniforms in place.
void Passes::DrawInstances(const DrawGroup& g, RenderStats& stats) {
    const GpuMesh& gpu = m_Meshes.Get(*g.mesh, stats.uploads);
    m_State.BindVertexArray(gpu.vao);
    InstanceAttributes(g.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(g.count));
    ++stats.drawCalls;
    // A mesh of 36 indices drawn for 10 instances adds 12 * 10 = 120 triangles.
    stats.triangles += gpu.indexCount / 3 * static_cast<int>(g.count);
}

// glUniform writes to the program in use, so UseProgram must come before this. A negative location
// means that the shader has no such uniform, as in variants that don't need it, and the call is
// spared.
void Passes::MeshUniforms(const Program& p, const FrameView& view, const Lighting& lighting) {
    const AmbientSettings ambient = RenderSettings::Current();
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
    if (p.lightViewProjection >= 0)
        glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, &lighting.lightViewProjection[0][0]);
    if (p.lightDir >= 0)
        glUniform3f(p.lightDir, lighting.lightDir.x, lighting.lightDir.y, lighting.lightDir.z);
    if (p.lightColor >= 0)
        glUniform3f(p.lightColor, lighting.lightColor.x, lighting.lightColor.y,
                    lighting.lightColor.z);
    if (p.ambientSky >= 0) glUniform3f(p.ambientSky, ambient.sky.r, ambient.sky.g, ambient.sky.b);
    if (p.ambientGround >= 0)
        glUniform3f(p.ambientGround, ambient.ground.r, ambient.ground.g, ambient.ground.b);
    if (p.shadowOn >= 0) glUniform1f(p.shadowOn, lighting.shadowsOn ? 1.0f : 0.0f);
    if (p.shadowStrength >= 0) glUniform1f(p.shadowStrength, lighting.shadowStrength);
    if (p.cameraPos >= 0)
        glUniform3f(p.cameraPos, view.position.x, view.position.y, view.position.z);
    // Packed as start, end and an on/off flag in the third component.
    if (p.fog >= 0) glUniform3f(p.fog, ambient.fogStart, ambient.fogEnd, ambient.fog ? 1.0f : 0.0f);
    if (p.fogColor >= 0)
        glUniform3f(p.fogColor, ambient.fogColor.r, ambient.fogColor.g, ambient.fogColor.b);
}

// Uniform values stay with the program between draws, so colour, texture transform and float
// properties are set for every group; skipping one would let the previous material's value show on
// this mesh.
void Passes::Draw(const DrawGroup& g, RenderStats& stats) {
    const Material& m = *g.material;
    const Program& p = *g.program;
    const Color& c = m.MainColor();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    // Offset goes in xy and scale in zw.
    if (p.texTransform >= 0)
        glUniform4f(p.texTransform, m.TextureOffset().x, m.TextureOffset().y, m.TextureScale().x,
                    m.TextureScale().y);
    for (const MaterialFloatUniform& u : p.materialFloats)
        glUniform1f(u.location, m.GetFloat(u.name, u.fallback));
    m_State.BindTexture(0, g.texture);
    DrawInstances(g, stats);
}

void Passes::Opaque(const PassState& pass, const FrameBuilder& frame, const FrameView& view,
                    const Lighting& lighting, RenderStats& stats) {
    m_State.Apply(pass);
    // Unit 1 holds the shadow map for the whole pass, while Draw changes unit 0 for each group.
    m_State.BindTexture(1, lighting.shadowMap);
    const Program* current = nullptr;
    for (const DrawGroup& g : frame.Opaque()) {
        // Programs are compared by address, and g.program is dereferenced without a test, so each
        // group must carry a program.
        if (g.program != current) {
            m_State.UseProgram(g.program->id);
            MeshUniforms(*g.program, view, lighting);
            current = g.program;
        }
        Draw(g, stats);
        ++stats.groups;
    }
}

// Draws one run of the shared list buffers. `current` belongs to the caller and is updated here,
// so consecutive batches with the same shader send the matrix once; a caller that switches
// programs itself must set it to null. A batch with no indices, or whose program failed to build,
// leaves the state untouched.
void Passes::ListBatch(const DrawBatch& b, const Program*& current, const Matrix4& viewProjection,
                       RenderStats& stats) {
    const Program* p = &m_Programs.Builtin(
        b.key.shader == DrawShader::Text ? BuiltinShader::Text : BuiltinShader::Sprite);
    if (!*p || b.indexCount == 0) return;
    if (p != current) {
        m_State.UseProgram(p->id);
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
        current = p;
    }
    m_State.SetBlend(ToBlend(b.key.blend));
    m_State.BindTexture(0, m_Textures.Handle(b.key.texture));
    m_State.BindVertexArray(m_ListVao);
    // The last argument is a byte offset into the index buffer, with 4 bytes per index: firstIndex
    // 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * 4));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(b.indexCount / 3);
}

void Passes::Transparent(const PassState& pass, const FrameBuilder& frame, const FrameView& view,
                         const Lighting& lighting, const DrawList& list, RenderStats& stats) {
    if (frame.Transparent().empty()) return;
    m_State.Apply(pass);
    m_State.BindTexture(1, lighting.shadowMap);
    const Program* meshProgram = nullptr;
    const Program* listProgram = nullptr;
    const std::vector<DrawBatch>& batches = list.Batches();
    // Steps are drawn in the order given, since blending depends on it. step.index points into
    // TransparentGroups for a mesh and into the list's batches otherwise.
    for (const TransparentStep& step : frame.Transparent()) {
        if (step.mesh) {
            // UINT32_MAX marks a mesh step with no group of its own to draw.
            if (step.index == UINT32_MAX) continue;
            const DrawGroup& g = frame.TransparentGroups()[step.index];
            // Culling and blending are set at each step, as the list branch turns culling off and
            // a batch may leave additive blending behind.
            m_State.SetCullBack(true);
            m_State.SetBlend(Blend::Alpha);
            if (g.program != meshProgram) {
                m_State.UseProgram(g.program->id);
                MeshUniforms(*g.program, view, lighting);
                meshProgram = g.program;
            }
            // Each branch forgets the other's program. In the order mesh, sprite, mesh, the second
            // mesh would otherwise take its program as still in use and write its uniforms into
            // the sprite's.
            listProgram = nullptr;
            Draw(g, stats);
        } else {
            m_State.SetCullBack(false);
            meshProgram = nullptr;
            ListBatch(batches[step.index], listProgram, view.viewProjection, stats);
        }
    }
}

void Passes::WorldInterface(const PassState& pass, const FrameView& view, const DrawList& list,
                            RenderStats& stats) {
    if (!view.valid) return;
    const Program* current = nullptr;
    bool applied = false;
    for (const DrawBatch& b : list.Batches())
        if (b.key.space == DrawSpace::WorldInterface && b.indexCount > 0) {
            // Applied at the first batch that qualifies, so a frame without world interface
            // changes no state.
            if (!applied) m_State.Apply(pass), applied = true;
            ListBatch(b, current, view.viewProjection, stats);
        }
}

void Passes::ScreenInterface(const PassState& pass, const DrawList& list, int width, int height,
                             RenderStats& stats) {
    const std::vector<DrawBatch>& batches = list.Batches();
    // Whole framebuffer, pixels from the bottom-left, by canvas order, then
    // as appended.
    m_ScreenBatches.clear();
    for (uint32_t i = 0; i < batches.size(); ++i)
        if (batches[i].key.space == DrawSpace::ScreenInterface && batches[i].indexCount > 0)
            m_ScreenBatches.push_back(i);
    if (m_ScreenBatches.empty()) return;
    // Stability keeps the append order among equals: batches 0, 1 and 2 with orders 5, 0 and 5 are
    // drawn as 1, 0, 2.
    std::stable_sort(m_ScreenBatches.begin(), m_ScreenBatches.end(), [&](uint32_t a, uint32_t b) {
        return batches[a].key.order < batches[b].key.order;
    });
    m_State.Apply(pass);
    const Matrix4 pixels =
        glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
    const Program* current = nullptr;
    for (uint32_t i : m_ScreenBatches)
        ListBatch(batches[i], current, pixels, stats);
}

void Passes::Effect(const PassState& pass, const Program& program, const Material& effect,
                    GLuint source, RenderStats& stats) {
    m_State.Apply(pass);
    m_State.UseProgram(program.id);
    // The effect's settings are the material's float properties, by the
    // names its shader gives them.
    for (const MaterialFloatUniform& u : program.materialFloats)
        glUniform1f(u.location, effect.GetFloat(u.name, u.fallback));
    m_State.BindTexture(0, source);
    // The draw reads no attributes, so the vertex shader has to work out its three corners from
    // the vertex index. The core profile still demands a bound vertex array, hence the empty one.
    m_State.BindVertexArray(m_EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
}

}  // namespace engine::gl
