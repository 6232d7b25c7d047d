/*
 * Turns the scene's enabled mesh renderers and the frame's draw list into sorted, instanced draws.
 * Build first collects drawable items, then decides on shadows and fits the light, and last groups
 * everything; grouping reads the shadow decision, so that order matters. All groups index one
 * shared instance array, laid out as opaque, then casters, then transparent.
 */
#include "platform/render/gl/gl_frame_builder.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/assets/material.h"
#include "platform/core/transform.h"
#include "platform/render/gl/gl_texture_store.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace engine::gl {

// The three arguments are kept as references, so they must outlive the builder.
FrameBuilder::FrameBuilder(ProgramLibrary& programs, GlTextureStore& textures,
                           const Material& fallback)
    : m_Programs(programs), m_Textures(textures), m_Fallback(fallback) {}

// The returned reference points into m_Resolved and may dangle after the next call that adds an
// entry, so Collect uses it only within one loop pass.
const FrameBuilder::Resolved& FrameBuilder::Resolve(const Material& material) {
    // A frame meets a handful of materials: a short search beats hashing,
    // and the list starts empty each frame, so a material freed and another
    // made at its address is resolved afresh.
    for (const Resolved& r : m_Resolved)
        if (r.key == &material) return r;
    // The key stays the requested material even when the fallback is drawn, so an unusable
    // material is looked up once per frame and not once per mesh.
    Resolved r{&material, &material, m_Programs.ForMesh(material), 0};
    if (!r.choice.program || !*r.choice.program) {
        r.drawn = &m_Fallback;
        r.choice = m_Programs.ForMesh(m_Fallback);
    }
    // The texture follows the material really drawn: with the fallback in use, the requested
    // material's texture is not loaded. A texture that fails to load shows as magenta.
    if (r.drawn->TexturePath().empty()) {
        r.texture = m_Textures.White();
    } else {
        TextureId id = m_Textures.Load(r.drawn->TexturePath());
        r.texture = id ? m_Textures.Handle(id) : m_Textures.Magenta();
    }
    m_Resolved.push_back(r);
    return m_Resolved.back();
}

void FrameBuilder::Collect(const Scene& scene, const FrameView& view) {
    m_Items.clear();
    m_Resolved.clear();
    m_Skipped = 0;
    const Vector3 forward = view.rotation * math::kForward;
    bool first = true;
    for (MeshRenderer* r : MeshRenderer::AllEnabled()) {
        // The enabled list is shared by the whole process, so renderers of other scenes are passed
        // over.
        if (&r->GetScene() != &scene) continue;
        const MeshData* mesh = r->Mesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Material* material = r->GetMaterial();
        const Resolved& res = Resolve(material ? *material : m_Fallback);
        const Material& drawn = *res.drawn;
        const float alpha = drawn.MainColor().a;
        // The built-in shaders multiply by the colour's alpha: at zero, the
        // mesh would cost its pixels and show none of them. Shader files
        // may use the colour as they like, so they are drawn.
        if (alpha <= 0 && !res.choice.file) {
            // Only meshes dropped for zero alpha are counted, not those without geometry or from
            // another scene.
            ++m_Skipped;
            continue;
        }
        // The margin below 1 absorbs rounding, yet an 8-bit alpha of 254 (about 0.996) still
        // counts as transparent. Transparent meshes never cast shadows.
        const bool transparent = res.choice.transparent || alpha < 0.999f;
        Item item{res.choice.program,  mesh,        &drawn,
                  res.texture,         transparent, r->CastShadows() && !transparent,
                  r->ReceiveShadows(), 0,           r->GetTransform().LocalToWorldMatrix()};
        const Vector3 centre =
            Vector3(item.model * Vector4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1));
        // Signed distance along the view direction, measured at the centre of the mesh's bounds;
        // it is negative behind the camera.
        item.depth = glm::dot(centre - view.position, forward);
        // World bounds of the shadow casters: the light's view is fitted to them.
        if (item.cast) {
            // Absolute matrix columns give the box around the rotated box without transforming
            // eight corners. Half sizes (1, 2, 3) turned 90 degrees about z give (2, 1, 3).
            const Vector3 half = (mesh->boundsMax - mesh->boundsMin) * 0.5f;
            const Vector3 extent = glm::abs(Vector3(item.model[0])) * half.x +
                                   glm::abs(Vector3(item.model[1])) * half.y +
                                   glm::abs(Vector3(item.model[2])) * half.z;
            // The first caster overwrites the bounds, which still hold the previous frame's
            // values; later ones widen them.
            m_BoundsMin = first ? centre - extent : glm::min(m_BoundsMin, centre - extent);
            m_BoundsMax = first ? centre + extent : glm::max(m_BoundsMax, centre + extent);
            first = false;
        }
        m_Items.push_back(item);
    }
    m_HasCasters = !first;
}

// Relies on the caster bounds from Collect, so Build calls it only when there are casters.
void FrameBuilder::FitLight(const Light& light) {
    // An orthographic view along the light, fitted around the casters'
    // bounds as the light sees them.
    const Vector3 dir = math::Normalized(light.Direction());
    // Within about 8 degrees of vertical, the usual up vector is nearly parallel to the light and
    // would give an unstable rotation.
    const Vector3 up = std::fabs(dir.y) > 0.99f ? math::kForward : math::kUp;
    const Matrix4 lightView = glm::inverse(glm::mat4_cast(math::LookRotation(dir, up)));
    Vector3 lo(1e30f), hi(-1e30f);
    // The bits of i pick minimum or maximum per axis: i = 5 takes maximum x, minimum y and maximum
    // z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? m_BoundsMax.x : m_BoundsMin.x,
                             (i & 2) ? m_BoundsMax.y : m_BoundsMin.y,
                             (i & 4) ? m_BoundsMax.z : m_BoundsMin.z);
        const Vector3 p = Vector3(lightView * Vector4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Receivers below the casters (the ground) must stay inside the depth range.
    const float pad = 0.25f + 0.02f * glm::length(hi - lo);
    // A light-space diagonal of 10 gives a pad of 0.45 on each side. Depth is extended by 50 units
    // both ways and mapped to -1..1, OpenGL's default clip range.
    m_LightViewProjection = glm::orthoLH_NO(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad,
                                            lo.z - 50.0f, hi.z + 50.0f) *
                            lightView;
}

void FrameBuilder::Build(const Scene& scene, const FrameView& view, const Light* light,
                         const DrawList& list) {
    if (view.valid) {
        Collect(scene, view);
    } else {
        // Without a valid view no mesh is drawn, but Group still runs, clearing last frame's
        // groups and ordering the list's world batches.
        m_Items.clear();
        m_HasCasters = false;
        m_Skipped = 0;
    }
    // When this is false, the light matrix keeps its older value, so it is meaningful only while
    // ShadowsOn() is true.
    m_ShadowsOn = view.valid && light && light->Shadows() && !m_Items.empty() && m_HasCasters;
    if (m_ShadowsOn) FitLight(*light);
    Group(list);
}

// Writes exactly kInstanceFloats values, matrices column by column; a change to this layout must
// be matched there and by whatever reads the buffer.
void FrameBuilder::AppendInstance(const Item& item) {
    const float* m = &item.model[0][0];
    m_Instances.insert(m_Instances.end(), m, m + 16);
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 scales
    // the normal's x by 0.5.
    const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(item.model)));
    const float* nf = &n[0][0];
    m_Instances.insert(m_Instances.end(), nf, nf + 9);
    m_Instances.push_back(item.receive ? 1.0f : 0.0f);
}

namespace {

bool SameDraw(const DrawGroup& g, const Program* program, const MeshData* mesh,
              const Material* material, GLuint texture) {
    return g.program == program && g.mesh == mesh && g.material == material && g.texture == texture;
}

}  // namespace

void FrameBuilder::Group(const DrawList& list) {
    m_Opaque.clear();
    m_Casters.clear();
    m_OpaqueGroups.clear();
    m_CasterGroups.clear();
    m_TransparentGroups.clear();
    m_Transparent.clear();
    m_Instances.clear();
    // An opaque mesh that casts enters two lists and so gets two instance entries. For now a
    // transparent step's index refers to m_Items.
    for (uint32_t i = 0; i < m_Items.size(); ++i) {
        const Item& it = m_Items[i];
        if (!it.transparent) m_Opaque.push_back(i);
        if (it.cast && m_ShadowsOn) m_Casters.push_back(i);
        if (it.transparent) m_Transparent.push_back({it.depth, i, true, i});
    }
    // Sorting brings equal draws together so that comparing with the last group is enough. The
    // item index comes last to keep ties in the order collected.
    auto key = [this](uint32_t i) {
        const Item& it = m_Items[i];
        return std::make_tuple(it.program, it.mesh->id, it.material, it.texture, i);
    };
    std::sort(m_Opaque.begin(), m_Opaque.end(),
              [&](uint32_t a, uint32_t b) { return key(a) < key(b); });
    // Caster groups carry no program, material or texture, so meshes that differ only in those
    // share one shadow draw.
    std::sort(m_Casters.begin(), m_Casters.end(), [this](uint32_t a, uint32_t b) {
        return m_Items[a].mesh->id != m_Items[b].mesh->id
                   ? m_Items[a].mesh->id < m_Items[b].mesh->id
                   : a < b;
    });
    // Counts on through all three groupings and must rise with each AppendInstance. Three opaque
    // instances and two casters take 0 to 2 and 3 to 4, so transparent ones start at 5.
    uint32_t instance = 0;
    for (uint32_t i : m_Opaque) {
        const Item& it = m_Items[i];
        if (!m_OpaqueGroups.empty() &&
            SameDraw(m_OpaqueGroups.back(), it.program, it.mesh, it.material, it.texture))
            ++m_OpaqueGroups.back().count;
        else
            m_OpaqueGroups.push_back({it.program, it.mesh, it.material, it.texture, instance, 1});
        AppendInstance(it);
        ++instance;
    }
    for (uint32_t i : m_Casters) {
        const Item& it = m_Items[i];
        if (!m_CasterGroups.empty() && m_CasterGroups.back().mesh == it.mesh)
            ++m_CasterGroups.back().count;
        else
            m_CasterGroups.push_back({nullptr, it.mesh, nullptr, 0, instance, 1});
        AppendInstance(it);
        ++instance;
    }

    // Transparent meshes and world batches of the draw list, back to front.
    const std::vector<DrawBatch>& batches = list.Batches();
    // Batch sequences start after the items', so at equal depth a mesh is drawn before a batch.
    // Batches of other spaces and empty ones stay out.
    for (uint32_t b = 0; b < batches.size(); ++b)
        if (batches[b].key.space == DrawSpace::WorldTransparent && batches[b].indexCount > 0)
            m_Transparent.push_back(
                {batches[b].depth, static_cast<uint32_t>(m_Items.size()) + b, false, b});
    std::sort(m_Transparent.begin(), m_Transparent.end(),
              [](const TransparentStep& a, const TransparentStep& b) {
                  return a.depth != b.depth ? a.depth > b.depth : a.sequence < b.sequence;
              });
    // Neighbouring meshes of one kind in that order stay one draw.
    for (size_t s = 0; s < m_Transparent.size(); ++s) {
        // The index now changes from an item to a group. The order mesh A, A, batch, A gives two
        // groups with counts 2 and 1, because merging across the batch would break the depth
        // order.
        TransparentStep& step = m_Transparent[s];
        if (!step.mesh) continue;
        const Item& it = m_Items[step.index];
        const bool follows = s > 0 && m_Transparent[s - 1].mesh;
        if (follows && !m_TransparentGroups.empty() &&
            SameDraw(m_TransparentGroups.back(), it.program, it.mesh, it.material, it.texture)) {
            ++m_TransparentGroups.back().count;
            step.index = UINT32_MAX;  // drawn with the run it joined
        } else {
            m_TransparentGroups.push_back(
                {it.program, it.mesh, it.material, it.texture, instance, 1});
            step.index = static_cast<uint32_t>(m_TransparentGroups.size() - 1);
        }
        // Instances are written in depth order, so each run is contiguous from its firstInstance.
        AppendInstance(it);
        ++instance;
    }
}

}  // namespace engine::gl
