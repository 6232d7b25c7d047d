#pragma once
// GlTextureStore: textures as GL objects. Pixels arrive top row first, as
// image files store them; the shaders flip v, so no copy is made.

#include "platform/render/gl/gl_api.h"

#include <string>
#include <unordered_map>

#include "platform/render/texture.h"
#include "platform/render/texture_slots.h"

namespace engine::gl {

class GlTextureStore : public TextureStore {
  public:
    GlTextureStore();
    ~GlTextureStore() override;

    TextureId Create(int width, int height, TextureFormat format, const uint8_t* pixels,
                     bool filtered = true) override;
    void Update(TextureId id, const uint8_t* pixels) override;
    void Destroy(TextureId id) override;
    TextureInfo Info(TextureId id) const override;
    TextureId Load(const std::string& resourcePath) override;

    // The GL name of a texture; none gives plain white.
    GLuint Handle(TextureId id) const;
    GLuint White() const { return m_White; }
    // What a material shows when its texture can't be read.
    GLuint Magenta() const { return m_Magenta; }

  private:
    struct Entry {
        GLuint handle = 0;
        TextureInfo info;
    };
    GLuint Upload(int width, int height, TextureFormat format, const uint8_t* pixels,
                  bool filtered);
    TextureSlots<Entry> m_Entries;
    std::unordered_map<std::string, TextureId> m_ByPath;
    GLuint m_White = 0;
    GLuint m_Magenta = 0;
};

}  // namespace engine::gl
