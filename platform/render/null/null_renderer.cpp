/*
 * Keeps textures as sizes and formats without pixels, while a Render hook counts the frame's
 * batches and then empties the draw list. Load reads an image's size through stb_image and
 * remembers the id by path, so repeated loads share one texture until it is destroyed.
 */
#include "platform/render/null/null_renderer.h"

#include <stb_image.h>

#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"

namespace engine {

TextureId NullTextureStore::Create(int width, int height, TextureFormat format, const uint8_t*,
                                   bool) {
    return m_Info.Add({width, height, format});
}

void NullTextureStore::Destroy(TextureId id) {
    // Forgetting the paths too makes a later Load create a new texture instead of returning the
    // dead id.
    if (m_Info.Remove(id)) std::erase_if(m_ByPath, [id](const auto& e) { return e.second == id; });
}

TextureInfo NullTextureStore::Info(TextureId id) const {
    const TextureInfo* info = m_Info.Find(id);
    return info ? *info : TextureInfo{};
}

TextureId NullTextureStore::Load(const std::string& resourcePath) {
    auto it = m_ByPath.find(resourcePath);
    if (it != m_ByPath.end()) return it->second;
    TextureId id;
    std::string why;
    auto file = AssetDatabase::Global().Resolve(resourcePath, &why);
    int w = 0, h = 0, n = 0;
    if (!file) {
        Log::Error("Texture '{}': {}", resourcePath, why);
    } else if (!stbi_info(file->string().c_str(), &w, &h, &n)) {
        const char* reason = stbi_failure_reason();
        Log::Error("Texture '{}': not a readable image ({})", resourcePath,
                   reason ? reason : "unknown");
    } else {
        id = Create(w, h, TextureFormat::RGBA8, nullptr);
    }
    // Failures are remembered as well, with a default id, so a bad path logs its error once.
    m_ByPath.emplace(resourcePath, id);
    return id;
}

NullRenderer::NullRenderer(Engine& engine, int width, int height)
    : m_Engine(engine), m_Width(width), m_Height(height) {
    m_Hook = m_Engine.AddHook(
        FramePhase::Render,
        [this] {
            m_LastBatches = Draws().Batches().size();
            Draws().Clear();
        },
        0);
    m_ViewHook = InstallCameraViewHook(m_Engine, *this);
}

NullRenderer::~NullRenderer() {
    // Both hooks were set up with this renderer, so they must go before it does.
    m_Engine.RemoveHook(m_Hook);
    m_Engine.RemoveHook(m_ViewHook);
}

}  // namespace engine
