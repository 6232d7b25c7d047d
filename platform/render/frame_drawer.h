#pragma once
// FrameDrawer: the base of components that make camera-facing geometry
// (sprites, lines, trails, particles). While enabled, each gets one call per
// frame in the Render phase, after the camera has set the frame's view
// (order -100) and before the backend draws and clears the list (order 0).
// Simulation happens in the same call, so everything that moved this frame
// (updates, tweens, physics) is where it will be seen.
//
// Why a hook per component and not a central list: the engine's hooks are
// already an ordered list that costs nothing for disabled components, and a
// component that is never enabled (a template) never joins it.

#include "platform/core/component.h"
#include "platform/loop/engine.h"

namespace engine {

class Renderer;

class FrameDrawer : public Component {
  public:
    static constexpr int kRenderOrder = -10;

  protected:
    FrameDrawer() = default;
    // Copies do not share the original's hook.
    FrameDrawer(const FrameDrawer& other) : Component(other) {}
    FrameDrawer& operator=(const FrameDrawer&) = delete;

    // Subclasses that override these call them first.
    void OnEnable() override;
    void OnDisable() override;

    // Once per frame in the Render phase while enabled.
    virtual void DrawFrame() = 0;

    // The frame's duration for effects: game time, or real time when the
    // effect keeps running through slow motion and pauses.
    static float FrameDelta(bool unscaled);
    // The renderer to append to: null when there is none, what it draws is
    // never shown (a headless session), or no camera draws this frame
    // (effects then only simulate).
    static Renderer* ViewingRenderer();

  private:
    Engine* m_Engine = nullptr;
    Engine::HookId m_Hook = 0;
};

}  // namespace engine
