#include "input/input_manager_base.h"

#include <cmath>
#include <limits>

#include "framework/config/game_config.h"
#include "framework/game_manager/game_manager_base.h"
#include "input/input_manager.h"
#include "platform/input/input.h"
#include "platform/time/time.h"

namespace QuillfenSDK {

using engine::Vector2;
using engine::Vector3;

namespace {

// Pixels per inch assumed for screens that report no density.
constexpr float kFallbackDpi = 350.0f;

}  // namespace

const InputVariablesEditor& InputManagerBase::Settings() {
    static const InputVariablesEditor s_Defaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->Input : s_Defaults;
}

Vector3 InputManagerBase::TouchPosition() {
    return engine::Input::MousePosition();
}

Vector3 InputManagerBase::Drag3D() {
    Vector2 d = Drag();
    return {d.x, 0, d.y};
}

float InputManagerBase::DragMagnitude() {
    return glm::length(Drag());
}

Vector3 InputManagerBase::DragLerped3D() {
    Vector2 d = DragLerped();
    return {d.x, 0, d.y};
}

Vector3 InputManagerBase::DeltaDrag3D() {
    Vector2 d = DeltaDrag();
    return {d.x, 0, d.y};
}

Vector2 InputManagerBase::Drag2D() {
    return m_Drag;
}

bool InputManagerBase::IsInputDown() {
    return m_IsInputDown;
}

Vector2 InputManagerBase::Drag() {
    return Scaled(m_Drag);
}

Vector2 InputManagerBase::DragLerped() {
    return Scaled(m_DragLerped);
}

Vector2 InputManagerBase::DeltaDrag() {
    return Scaled(m_DeltaDrag);
}

Vector2 InputManagerBase::Scaled(const Vector2& raw) {
    Vector2 sensitivity = Settings().DragSensitivity;
    Vector2 ratio = GetScreenRatio();
    return {raw.x * sensitivity.x * ratio.x, raw.y * sensitivity.y * ratio.y};
}

void InputManagerBase::OnEnable() {
    GameManagerBase::OnLevelStarted.Add<&InputManagerBase::ResetValues>(this);
    GameManagerBase::OnLevelContinue.Add<&InputManagerBase::ResetValues>(this);
    IsUsingGamePad = false;
}

void InputManagerBase::OnDisable() {
    Singleton::OnDisable();
    GameManagerBase::OnLevelStarted.Remove<&InputManagerBase::ResetValues>(this);
    GameManagerBase::OnLevelContinue.Remove<&InputManagerBase::ResetValues>(this);
}

void InputManagerBase::ResetValues() {
    m_IsInputDown = false;
    m_Drag = m_DragLerped = m_DeltaDrag = Vector2(0, 0);
}

void InputManagerBase::InputDown() {
    ResetValues();
    m_IsInputDown = true;
    Vector3 p = TouchPosition();
    m_LastInputPos = m_InputLerpedDownPos = m_InputDownPos = p;
    OnPointerDown.Raise();
}

void InputManagerBase::InputUp() {
    m_IsInputDown = false;
    m_Drag = m_DragLerped = m_DeltaDrag = Vector2(0, 0);
    OnPointerUp.Raise();
}

void InputManagerBase::OnUpdate() {
    if (!m_IsInputDown) return;
    const InputVariablesEditor& settings = Settings();
    float threshold = settings.InputThreshold * GetScreenRatio().x;
    Vector3 p = TouchPosition();
    m_Drag = Vector2(p.x - m_InputDownPos.x, p.y - m_InputDownPos.y);
    m_DragLerped = Vector2(p.x - m_InputLerpedDownPos.x, p.y - m_InputLerpedDownPos.y);
    if (glm::dot(m_DragLerped, m_DragLerped) > threshold) {
        // The anchor trails the finger; this frame's lerped drag is already taken.
        Vector3 now = TouchPosition();
        float t = engine::math::Clamp01(engine::Time::DeltaTime() * settings.LerpSpeed);
        m_InputLerpedDownPos += (now - m_InputLerpedDownPos) * t;
    }
    if (glm::dot(m_Drag, m_Drag) < threshold) m_Drag = Vector2(0, 0);
    m_DeltaDrag = Vector2(p.x - m_LastInputPos.x, p.y - m_LastInputPos.y);
    m_LastInputPos = p;
}

float InputManagerBase::GetScreenPhysicalSize() {
    if (ScreenPhysicalSize == 0) {
        // (1 / dpi) x width; no density reads as an infinitely wide screen.
        float dpi = engine::Screen::Dpi();
        ScreenPhysicalSize = dpi > 0 ? (1.0f / dpi) * float(engine::Screen::Width())
                                     : std::numeric_limits<float>::infinity();
    }
    return ScreenPhysicalSize;
}

Vector2 InputManagerBase::GetScreenRatio() {
    if (glm::dot(ScreenRatio, ScreenRatio) >= 9.9999994e-11f) return ScreenRatio;
    float width = float(engine::Screen::Width());
    float height = float(engine::Screen::Height());
    float reference = Settings().DragReferenceWidth;
    if (reference > 0 && width > 0) {
        // Measured by the share of the screen's width, not by density: a
        // tall screen's vertical drag counts the same as a horizontal one.
        ScreenXRatio = ScreenYRatio = kFallbackDpi * reference / width;
        ScreenRatio = Vector2(ScreenXRatio * 0.001f, ScreenYRatio * 0.001f);
        return ScreenRatio;
    }
    float size = GetScreenPhysicalSize();
    // Both axes over the physical width. No density (an infinite size) gives
    // 0; a screen of no width has no size to divide by and counts as 0 too.
    bool usable = size > 0 && std::isfinite(size);
    ScreenXRatio = usable ? width / size : 0;
    ScreenYRatio = usable ? height / size : 0;
    // The fallback of 350 pixels per inch, as width / (width x 1/350); on a
    // side of no pixels that would be 0/0, so it is 350 outright.
    if (ScreenXRatio == 0 || ScreenYRatio == 0) {
        ScreenXRatio = width > 0 ? width / (width * 0.0028571428f) : kFallbackDpi;
        ScreenYRatio = height > 0 ? height / (height * 0.0028571428f) : kFallbackDpi;
    }
    ScreenRatio = Vector2(ScreenXRatio * 0.001f, ScreenYRatio * 0.001f);
    return ScreenRatio;
}

}  // namespace QuillfenSDK
