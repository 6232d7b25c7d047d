#pragma once
// A headless interface: engine, null renderer, scripted pointer and the
// interface system, with helpers that build canvases and elements in code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine_context.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input.h"
#include "platform/loop/engine.h"
#include "platform/render/null/null_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event_system.h"

namespace ui_test {

using namespace engine;

class UiFixture : public ::testing::Test {
  protected:
    explicit UiFixture(int width = 540, int height = 960) : renderer(engine, width, height) {
        script->SetScreen(width, height, 0);
    }

    void Resize(int width, int height) {
        renderer.SetSize(width, height);
        script->SetScreen(width, height, 0);
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        GameObject* go = scene.CreateObject(name);
        go->AddComponent<RectTransform>();
        Canvas* c = go->AddComponent<Canvas>();
        c->SetSortingOrder(sortOrder);
        return c;
    }

    // A child rectangle with the given anchors, pivot, position and size.
    RectTransform* MakeRect(Component& parent, const std::string& name, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
        GameObject* go = scene.CreateObject(name, &parent.GetTransform());
        RectTransform* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }

    // A centred image of a size at a position relative to the parent's centre.
    Image* MakeImage(Component& parent, const std::string& name, Vector2 pos, Vector2 size) {
        RectTransform* rt =
            MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        return rt->GetGameObject().AddComponent<Image>();
    }

    Button* MakeButton(Component& parent, const std::string& name, Vector2 pos, Vector2 size) {
        Image* image = MakeImage(parent, name, pos, size);
        return image->GetGameObject().AddComponent<Button>();
    }

    // Pointer script: each call is one frame.
    void PressAt(Vector2 p) {
        script->MovePointer(p);
        script->PressPointer();
        engine.Frame();
    }
    void MoveTo(Vector2 p) {
        script->MovePointer(p);
        engine.Frame();
    }
    void ReleaseAt(Vector2 p) {
        script->MovePointer(p);
        script->ReleasePointer();
        engine.Frame();
    }
    void TapAt(Vector2 p) {
        PressAt(p);
        ReleaseAt(p);
    }

    EngineContext::Scope scope;  // a world of its own
    Engine engine;
    Scene& scene = engine.GetScene();
    NullRenderer renderer;
    ScriptedInput* script = new ScriptedInput();
    InputSystem input{engine, std::unique_ptr<InputBackend>(script)};
    UiEventSystem ui{engine};
};

}  // namespace ui_test
