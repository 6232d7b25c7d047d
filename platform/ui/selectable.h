#pragma once
// Selectable: the base of buttons, sliders and toggles. It has the
// interactable switch and tints its target graphic for the normal, pressed
// and disabled states. The pointer handlers are virtual so a derived control
// can add to them (call the base first); each also raises an event, so
// other components can listen without deriving.

#include "platform/assets/field_table.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

class ComponentRegistry;

struct ColorBlock {
    Color NormalColor{1, 1, 1, 1};
    Color PressedColor{0.784f, 0.784f, 0.784f, 1};
    Color DisabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float ColorMultiplier = 1;

    static void Fields(FieldTable<ColorBlock>& t) {
        t.Field("NormalColor", &ColorBlock::NormalColor);
        t.Field("PressedColor", &ColorBlock::PressedColor);
        t.Field("DisabledColor", &ColorBlock::DisabledColor);
        t.Field("ColorMultiplier", &ColorBlock::ColorMultiplier);
    }
};

class Selectable : public Component, public PointerHandler {
  public:
    Selectable() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Selectable(const Selectable&) = delete;

    bool Interactable() const { return m_Interactable; }
    virtual void SetInteractable(bool on);
    // Interactable and active: what the event system asks.
    bool IsInteractable() const { return m_Interactable && IsActiveAndEnabled(); }
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& c);
    bool IsPressed() const { return m_Pressed; }

    bool AcceptsPointer() const override { return IsInteractable(); }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    Event<const PointerEventData&> PointerDownEvent;
    Event<const PointerEventData&> PointerUpEvent;
    Event<const PointerEventData&> BeginDragEvent;
    Event<const PointerEventData&> DragEvent;
    Event<const PointerEventData&> EndDragEvent;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // The authored fields every control shares, for the registration of each.
    template <typename T>
    static FieldTable<T>& AddSelectableFields(FieldTable<T>& t) {
        return t.Field("m_Interactable", &Selectable::m_Interactable)
            .Field("m_TargetGraphic", &Selectable::m_TargetGraphic)
            .Field("m_Colors", &Selectable::m_Colors);
    }

  protected:
    void UpdateTint();

  private:
    friend void RegisterUiComponents(ComponentRegistry&);

  protected:
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;

  private:
    bool m_Pressed = false;
};

}  // namespace engine
