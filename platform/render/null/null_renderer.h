#pragma once
// NullRenderer: the headless backend. Nothing is drawn; textures keep their
// sizes (PNG headers are read, not decoded), and the draw list is cleared in
// the Render phase exactly where the GL backend draws and clears it.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/loop/engine.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_slots.h"

namespace engine {

class NullTextureStore : public TextureStore {
  public:
    TextureId Create(int width, int height, TextureFormat format, const uint8_t* pixels,
                     bool filtered = true) override;
    void Update(TextureId, const uint8_t*) override {}
    void Destroy(TextureId id) override;
    TextureInfo Info(TextureId id) const override;
    TextureId Load(const std::string& resourcePath) override;

  private:
    TextureSlots<TextureInfo> m_Info;
    std::unordered_map<std::string, TextureId> m_ByPath;
};

class NullRenderer : public Renderer {
  public:
    explicit NullRenderer(Engine& engine, int width = 540, int height = 960);
    ~NullRenderer() override;

    int Width() const override { return m_Width; }
    int Height() const override { return m_Height; }
    bool Headless() const override { return true; }
    TextureStore& Textures() override { return m_Textures; }
    void SetSize(int width, int height) {
        m_Width = width;
        m_Height = height;
    }
    // Batches seen in the last frame's Render phase (tests read this).
    size_t LastBatchCount() const { return m_LastBatches; }

  private:
    Engine& m_Engine;
    Engine::HookId m_Hook = 0;
    Engine::HookId m_ViewHook = 0;
    int m_Width, m_Height;
    size_t m_LastBatches = 0;
    NullTextureStore m_Textures;
};

}  // namespace engine
