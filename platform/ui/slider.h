#pragma once
// Slider: a value between a minimum and a maximum (optionally whole
// numbers), set by pressing or dragging along the slider's rectangle. The
// fill rectangle stretches from the start to the value, the handle sits at
// the value (both through their anchors, so any layout of them works).
// Setting the value raises the value-change event only when it changed;
// SetValueWithoutNotify leaves listeners out (screens set sliders from
// stored settings before they listen).

#include "platform/ui/selectable.h"

namespace engine {

enum class SliderDirection : int { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable {
  public:
    Slider() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Slider(const Slider&) = delete;

    float Value() const { return m_Value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return m_MinValue; }
    float MaxValue() const { return m_MaxValue; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool on);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection Direction() const { return m_Direction; }
    void SetFillRect(RectTransform* r);
    void SetHandleRect(RectTransform* r);

    Event<float>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnCreate() override;
    void OnEnable() override;

  private:
    friend void RegisterUiComponents(ComponentRegistry&);
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(const Vector2& screen);

    float m_MinValue = 0;
    float m_MaxValue = 1;
    bool m_WholeNumbers = false;
    float m_Value = 0;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Event<float> m_OnValueChanged;
};

}  // namespace engine
