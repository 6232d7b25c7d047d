#pragma once
// InputManagerBase: the player's finger as a press, a release and, while
// pressed, a drag from the press point, in screen pixels and in a
// screen-normalised, sensitivity-scaled form.
//
// It does not watch the touch screen for presses: the HUD's touch area calls
// InputDown and InputUp. Between the two it samples the pointer every frame.
// Drags are scaled by GameConfig's DragSensitivity and by the screen ratio
// (pixels per inch of screen width x 0.001, 350 when the device reports no
// density; or, with DragReferenceWidth set, 0.35 x that width over the
// screen's on both axes), computed once and kept while the component lives.

#include "framework/singletons/singleton.h"
#include "input/e_input_type.h"
#include "platform/core/event.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

class InputManager;
struct InputVariablesEditor;

class InputManagerBase : public Singleton<InputManager> {
  public:
    using InputEvent = engine::Event<>;
    static inline InputEvent OnPointerDown;
    static inline InputEvent OnPointerUp;

    // Set when a controller action button was used during play; cleared on enable.
    bool IsUsingGamePad = false;
    float ScreenXRatio = 0;
    float ScreenYRatio = 0;
    float ScreenPhysicalSize = 0;  // inches of screen width; 0: not yet computed
    engine::Vector2 ScreenRatio{0, 0};

    // Pixels from the bottom-left corner.
    virtual engine::Vector3 TouchPosition();
    // (Drag.x, 0, Drag.y): a drag to the upper right has positive x and z.
    virtual engine::Vector3 Drag3D();
    virtual float DragMagnitude();
    virtual engine::Vector3 DragLerped3D();
    virtual engine::Vector3 DeltaDrag3D();
    // The drag in pixels, unscaled, with the dead zone.
    virtual engine::Vector2 Drag2D();
    virtual bool IsInputDown();
    // The last press point (kept after the release).
    engine::Vector3 TapStartPosition() const { return m_InputDownPos; }
    engine::Vector2 Drag();
    engine::Vector2 DragLerped();
    engine::Vector2 DeltaDrag();

    void OnEnable() override;
    void OnUpdate() override;
    virtual void InputDown();
    virtual void InputUp();
    void OnDisable() override;

    // Ends a press silently (level start and continue).
    void ResetValues();
    // Scaled units per pixel of drag on each axis (before the sensitivity);
    // computed at the first use and kept.
    engine::Vector2 GetScreenRatio();

  protected:
    InputManagerBase() = default;
    InputManagerBase(const InputManagerBase&) = default;

    bool m_IsInputDown = false;
    engine::Vector3 m_InputDownPos{0, 0, 0};
    engine::Vector3 m_InputLerpedDownPos{0, 0, 0};
    engine::Vector3 m_LastInputPos{0, 0, 0};
    engine::Vector2 m_DeltaDrag{0, 0};
    engine::Vector2 m_Drag{0, 0};
    engine::Vector2 m_DragLerped{0, 0};

  private:
    float GetScreenPhysicalSize();
    engine::Vector2 Scaled(const engine::Vector2& raw);
    // GameConfig's input record, read on every use (defaults when the asset is missing).
    static const InputVariablesEditor& Settings();
};

}  // namespace QuillfenSDK
