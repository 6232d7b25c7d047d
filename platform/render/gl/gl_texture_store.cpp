#include "platform/render/gl/gl_texture_store.h"

#include <stb_image.h>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"

namespace engine::gl {

GlTextureStore::GlTextureStore() {
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t magenta[4] = {255, 0, 255, 255};
    m_White = Upload(1, 1, TextureFormat::RGBA8, white, false);
    m_Magenta = Upload(1, 1, TextureFormat::RGBA8, magenta, false);
}

GlTextureStore::~GlTextureStore() {
    for (Entry& e : m_Entries)
        if (e.handle) glDeleteTextures(1, &e.handle);
    glDeleteTextures(1, &m_White);
    glDeleteTextures(1, &m_Magenta);
}

GLuint GlTextureStore::Upload(int width, int height, TextureFormat format, const uint8_t* pixels,
                              bool filtered) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == TextureFormat::R8)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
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
    m_Entries.push_back(e);
    return TextureId{static_cast<uint32_t>(m_Entries.size())};
}

void GlTextureStore::Update(TextureId id, const uint8_t* pixels) {
    if (id.value < 1 || id.value > m_Entries.size() || !pixels) return;
    const Entry& e = m_Entries[id.value - 1];
    if (!e.handle) return;
    glBindTexture(GL_TEXTURE_2D, e.handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    bool r8 = e.info.format == TextureFormat::R8;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, e.info.width, e.info.height, r8 ? GL_RED : GL_RGBA,
                    GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlTextureStore::Destroy(TextureId id) {
    if (id.value < 1 || id.value > m_Entries.size()) return;
    Entry& e = m_Entries[id.value - 1];
    if (e.handle) glDeleteTextures(1, &e.handle);
    e = {};
}

TextureInfo GlTextureStore::Info(TextureId id) const {
    if (id.value >= 1 && id.value <= m_Entries.size()) return m_Entries[id.value - 1].info;
    return {};
}

GLuint GlTextureStore::Handle(TextureId id) const {
    if (id.value >= 1 && id.value <= m_Entries.size() && m_Entries[id.value - 1].handle)
        return m_Entries[id.value - 1].handle;
    return m_White;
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
    m_ByPath.emplace(resourcePath, id);
    return id;
}

}  // namespace engine::gl
