#pragma once
// Toggle: an on/off control. A click flips it; its graphic (a check mark)
// is shown exactly while it is on. The value-change event carries the new
// state and is raised only when the state changed.

#include "platform/ui/selectable.h"

namespace engine {

class Toggle final : public Selectable {
  public:
    Toggle() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    Toggle(const Toggle&) = delete;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    Graphic* GetGraphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* g);

    Event<bool>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerClick(const PointerEventData& e) override;
    void OnEnable() override;

  private:
    friend void RegisterUiComponents(ComponentRegistry&);
    void Set(bool on, bool notify);
    void UpdateGraphic();

    bool m_IsOn = true;
    Ref<Graphic> m_Graphic;
    Event<bool> m_OnValueChanged;
};

}  // namespace engine
