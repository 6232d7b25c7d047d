#pragma once
// A headless engine with the null renderer and a known view: a camera at
// (0, 0, -10) looking along +Z, so "right" is +X and "up" is +Y on screen.
// Snapshot() copies the draw list as the backend would see it, after the
// effects (order -10) and before the backend clears it (order 0).

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/loop/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/null/null_renderer.h"

namespace fxtest {

struct FxFixture : testing::Test {
    engine::Engine engine;
    engine::NullRenderer renderer{engine};
    std::vector<engine::DrawBatch> batches;
    std::vector<engine::DrawVertex> vertices;
    std::vector<uint32_t> indices;

    engine::GameObject* cameraObject = Make("Camera");
    engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();

    FxFixture() {
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        engine.AddHook(
            engine::FramePhase::Render,
            [this] {
                batches = renderer.Draws().Batches();
                vertices = renderer.Draws().Vertices();
                indices = renderer.Draws().Indices();
            },
            -5);
    }

    engine::GameObject* Make(const char* name) { return engine.GetScene().CreateObject(name); }

    // The vertices a batch's triangles use, in the order they were appended.
    std::vector<engine::DrawVertex> VerticesOf(const engine::DrawBatch& b) const {
        if (b.indexCount == 0) return {};
        uint32_t lo = indices[b.firstIndex], hi = lo;
        for (uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; ++i) {
            lo = std::min(lo, indices[i]);
            hi = std::max(hi, indices[i]);
        }
        return {vertices.begin() + lo, vertices.begin() + hi + 1};
    }
};

}  // namespace fxtest
