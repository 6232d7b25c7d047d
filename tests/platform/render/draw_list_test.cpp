// The draw list's batches always cover the indices appended to them.

#include <gtest/gtest.h>

#include "platform/render/draw_list.h"

namespace {

using namespace engine;

// Appends geometry to a fresh draw list with no Begin call, and checks that it lands in one batch
// with the default key that starts at index 0 and counts just the indices appended. Beginning that
// same key and appending again must grow the batch, not open a second.
TEST(DrawListTest, AppendsBeforeAnyBeginGoToADefaultBatchOverTheirOwnIndices) {
    const DrawVertex triangle[3] = {};
    const uint32_t indices[3] = {0, 1, 2};
    struct Case {
        const char* what;
        void (*append)(DrawList&, const DrawVertex*, const uint32_t*);
        uint32_t indexCount;
    } cases[] = {
        {"quad",
         [](DrawList& l, const DrawVertex*, const uint32_t*) {
             // Four corners make two triangles, hence 6 indices; the shared vertex and index
             // arguments go unused here.
             l.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0}, {1, 1}, 0xffffffffu);
         },
         6},
        {"triangles",
         [](DrawList& l, const DrawVertex* v, const uint32_t* i) { l.Triangles(v, 3, i, 3); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list;
        c.append(list, triangle, indices);
        ASSERT_EQ(list.Batches().size(), 1u);
        const DrawBatch& batch = list.Batches()[0];
        EXPECT_EQ(batch.key, DrawKey{});
        EXPECT_EQ(batch.firstIndex, 0u);
        EXPECT_EQ(batch.indexCount, c.indexCount);
        EXPECT_LE(batch.firstIndex + batch.indexCount, list.Indices().size());
        // A later Begin of the default key carries on the same batch.
        list.Begin(DrawKey{});
        // For the quad, the one batch grows from 6 indices to 12.
        c.append(list, triangle, indices);
        ASSERT_EQ(list.Batches().size(), 1u);
        EXPECT_EQ(list.Batches()[0].indexCount, 2 * c.indexCount);
        EXPECT_EQ(list.Indices().size(), 2 * c.indexCount);
    }
}

}  // namespace
