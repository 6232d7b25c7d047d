/*
 * Keeps textures as GL objects behind slot ids. Create and Load end in Upload, which makes the GL
 * object, and the slot table ties the returned id to its handle, size and format. Handle turns an
 * id back into a GL name for drawing. Upload and Update bind directly and leave texture 0 on the
 * active unit, which a GlState does not notice until its next Reset.
 */
#include "platform/render/gl/gl_texture_store.h"

#include <stb_image.h>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"

namespace engine::gl {

// Both textures live outside m_Entries, so no id can destroy them. A GL context must be current
// here and in the destructor.
GlTextureStore::GlTextureStore() {
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t magenta[4] = {255, 0, 255, 255};
    m_White = Upload(1, 1, TextureFormat::RGBA8, white, false);
    m_Magenta = Upload(1, 1, TextureFormat::RGBA8, magenta, false);
}

GlTextureStore::~GlTextureStore() {
    m_Entries.ForEach([](Entry& e) {
        if (e.handle) glDeleteTextures(1, &e.handle);
    });
    glDeleteTextures(1, &m_White);
    glDeleteTextures(1, &m_Magenta);
}

GLuint GlTextureStore::Upload(int width, int height, TextureFormat format, const uint8_t* pixels,
                              bool filtered) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // GL's default alignment is 4. An R8 image 3 pixels wide has 3-byte rows, and GL would step 4
    // bytes for each.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    // No mipmaps are made, so the min filter has to be a plain one; GL's default expects mipmaps
    // and would leave the texture incomplete.
    GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Repeat, so a material's texture scale and offset tile it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return t;
}

TextureId GlTextureStore::Create(int width, int height, TextureFormat format, const uint8_t* pixels,
                                 bool filtered) {
    if (width <= 0 || height <= 0) {
        Log::Error("Texture: can't make one of {} x {} pixels", width, height);
        return {};
    }
    Entry e;
    e.handle = Upload(width, height, format, pixels, filtered);
    e.info = {width, height, format};
    TextureId id = m_Entries.Add(e);
    // With no slot there is no id to destroy the texture by later, so it is deleted here and the
    // null id returned.
    if (!id) {
        Log::Error("Texture: no room for another {} x {} texture", width, height);
        glDeleteTextures(1, &e.handle);
    }
    return id;
}

void GlTextureStore::Update(TextureId id, const uint8_t* pixels) {
    const Entry* found = m_Entries.Find(id);
    // `pixels` must cover the whole texture in its original size and format: 4 bytes a pixel for
    // RGBA8, 1 for R8.
    if (!found || !pixels) return;
    const Entry& e = *found;
    glBindTexture(GL_TEXTURE_2D, e.handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool r8 = e.info.format == TextureFormat::R8;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, e.info.width, e.info.height, r8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTextureStore::Destroy(TextureId id) {
    Entry* e = m_Entries.Find(id);
    if (!e) return;
    if (e->handle) glDeleteTextures(1, &e->handle);
    m_Entries.Remove(id);
    // A later Load of the path reads the file again instead of handing out
    // the dead id.
    std::erase_if(m_ByPath, [id](const auto& entry) { return entry.second == id; });
}

TextureInfo GlTextureStore::Info(TextureId id) const {
    const Entry* e = m_Entries.Find(id);
    return e ? e->info : TextureInfo{};
}

GLuint GlTextureStore::Handle(TextureId id) const {
    const Entry* e = m_Entries.Find(id);
    return e && e->handle ? e->handle : m_White;
}

TextureId GlTextureStore::Load(const std::string& resourcePath) {
    auto it = m_ByPath.find(resourcePath);
    if (it != m_ByPath.end()) return it->second;
    TextureId id;
    std::string why;
    auto file = AssetDatabase::Global().Resolve(resourcePath, &why);
    if (!file) {
        Log::Error("Texture '{}': {}", resourcePath, why);
    } else {
        int w = 0, h = 0, n = 0;
        // The 4 makes stb_image expand every file to four channels, which is what RGBA8 reads.
        stbi_uc* pixels = stbi_load(file->string().c_str(), &w, &h, &n, 4);
        if (!pixels) {
            const char* reason = stbi_failure_reason();
            Log::Error("Texture '{}': not a readable image ({})", resourcePath,
                       reason ? reason : "unknown");
        } else {
            id = Create(w, h, TextureFormat::RGBA8, pixels);
            stbi_image_free(pixels);
        }
    }
    // A failed load is stored too, as a null id, so its error is logged once.
    m_ByPath.emplace(resourcePath, id);
    return id;
}

}  // namespace engine::gl
