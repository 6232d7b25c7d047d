// Texture ids name one texture for its life: destroyed, the id and the path
// it was loaded under name nothing, even once its slot holds a new texture.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/assets/asset_database.h"
#include "platform/loop/engine.h"
#include "platform/render/null/null_renderer.h"
#include "platform/render/texture_slots.h"
#include "tests/support/test_support.h"

namespace {

using namespace engine;

TEST(TextureSlots, AStaleIdResolvesToNothingAfterItsSlotIsReused) {
    TextureSlots<int> slots;
    const TextureId first = slots.Add(1);
    // A second live slot shows that freeing and reusing the first leaves its neighbour alone.
    const TextureId other = slots.Add(2);
    ASSERT_TRUE(first);
    ASSERT_NE(slots.Find(first), nullptr);
    // Remove answers whether the id still named something, so the second call is refused, not
    // applied to the free slot.
    EXPECT_TRUE(slots.Remove(first));
    EXPECT_FALSE(slots.Remove(first)) << "destroyed twice";
    const TextureId again = slots.Add(3);  // the freed slot, a generation on
    EXPECT_NE(again, first);
    EXPECT_EQ(slots.Find(first), nullptr);
    ASSERT_NE(slots.Find(again), nullptr);
    EXPECT_EQ(*slots.Find(again), 3);
    EXPECT_EQ(*slots.Find(other), 2);
    // The default id and an index far past the two slots in use both answer null.
    EXPECT_EQ(slots.Find(TextureId{}), nullptr);
    EXPECT_EQ(slots.Find(TextureId{0x7fffu}), nullptr) << "a slot never handed out";
}

TEST(NullTextureStore, DestroyingForgetsTheIdAndItsPath) {
    testsupport::TempDir dir;
    const uint8_t pixel[4] = {255, 0, 0, 255};
    // One RGBA pixel, so a row is 4 bytes long. The width of 1 tells this texture from the 8 wide
    // one made below.
    ASSERT_TRUE(stbi_write_png((dir.Path() / "red.png").string().c_str(), 1, 1, 4, pixel, 4));
    // The root is global: it is saved here and restored once the inner block has destroyed the
    // renderer and the engine.
    const std::filesystem::path previous = AssetDatabase::Global().Root();
    AssetDatabase::Global().SetRoot(dir.Path());
    {
        EngineContext::Scope scope;
        Engine engine;
        NullRenderer renderer(engine);
        TextureStore& store = renderer.Textures();
        const TextureId loaded = store.Load("red.png");
        ASSERT_EQ(store.Info(loaded).width, 1);
        store.Destroy(loaded);
        // Info on a dead id answers a width of 0, which is how this test tells that an id names
        // nothing.
        EXPECT_EQ(store.Info(loaded).width, 0);
        // Made right after the destroy, when the freed slot is there to be taken again.
        const TextureId made = store.Create(8, 4, TextureFormat::R8, nullptr);
        EXPECT_EQ(store.Info(loaded).width, 0) << "the stale id must not name the new texture";
        EXPECT_EQ(store.Info(made).width, 8);
        // Had the path still been remembered with the old id, this would return the dead id and a
        // width of 0.
        const TextureId reloaded = store.Load("red.png");
        EXPECT_NE(reloaded, loaded);
        EXPECT_EQ(store.Info(reloaded).width, 1) << "the path is read again";
        EXPECT_EQ(store.Load("red.png"), reloaded) << "and cached again";
    }
    AssetDatabase::Global().SetRoot(previous);
}

}  // namespace
