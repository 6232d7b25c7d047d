/*
 * Turns pointer positions and callers' numbers into a value within the range, and shows it through
 * the anchors of the fill and the handle. A press or drag runs from FollowPointer through
 * SetNormalizedValue to Set, which cleans, stores, updates the visuals and then notifies, in that
 * order.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/ui/authored_values.h"

namespace engine {

float Slider::Clean(float v) const {
    if (!std::isfinite(v)) v = m_MinValue;
    // The bounds are sorted first, so a range written backwards still clamps.
    const float lo = std::min(m_MinValue, m_MaxValue), hi = std::max(m_MinValue, m_MaxValue);
    v = math::Clamp(v, lo, hi);
    if (m_WholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = Clean(v);
    const bool changed = v != m_Value;
    m_Value = v;
    // Done even for an unchanged value, since SetRange may have moved the range around it.
    UpdateVisuals();
    if (changed && notify) m_OnValueChanged.Raise(m_Value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetRange(float min, float max) {
    if (std::isfinite(min)) m_MinValue = min;
    if (std::isfinite(max)) m_MaxValue = max;
    // Cleans the value against the new range: 1 in a range cut to 0 to 0.5 becomes 0.5 and raises
    // the event.
    Set(m_Value, true);
}

void Slider::SetWholeNumbers(bool on) {
    m_WholeNumbers = on;
    Set(m_Value, true);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero below.
    if (m_MaxValue == m_MinValue) return 0;
    return math::Clamp01((m_Value - m_MinValue) / (m_MaxValue - m_MinValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(m_MinValue + (m_MaxValue - m_MinValue) * math::Clamp01(t));
}

void Slider::SetFillRect(RectTransform* r) {
    m_FillRect = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_HandleRect = r;
    UpdateVisuals();
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    CheckAuthored(*this, "m_Direction", m_Direction, 0, 3, SliderDirection::LeftToRight,
                  "0 (LeftToRight), 1 (RightToLeft), 2 (BottomToTop) or 3 (TopToBottom)");
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // An authored value has not passed through Set; it is cleaned here without raising the event.
    m_Value = Clean(m_Value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reverse =
        m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
    const int axis =
        m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    if (RectTransform* fill = m_FillRect.Get()) {
        Vector2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Only the sliding axis changes. At t = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when
        // reversed.
        min[axis] = reverse ? 1 - t : 0;
        max[axis] = reverse ? 1 : t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 min = handle->AnchorMin(), max = handle->AnchorMax();
        min[axis] = max[axis] = reverse ? 1 - t : t;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const Vector2& screen) {
    RectTransform* rt = GetComponent<RectTransform>();
    Vector2 local;
    if (!rt || !rt->ScreenToLocal(screen, local)) return;
    const UiRect& r = rt->Rect();
    const int axis =
        m_Direction == SliderDirection::BottomToTop || m_Direction == SliderDirection::TopToBottom;
    const float len = r.Size()[axis];
    if (len <= 0) return;
    // Local points count from the pivot, so the near edge is subtracted: with edges at -100 and
    // 100, a press at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = (local[axis] - r.min[axis]) / len;
    if (m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    FollowPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    Selectable::OnDrag(e);
    // A control switched off in mid-drag still raises the drag event, but its value stays.
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace engine
