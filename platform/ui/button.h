#pragma once
// Button: raises its click event when a press on it is released over it
// while it is interactable.
//
//   button->OnClick().Add<&Screen::OnTapToStart>(this);   // in OnEnable
//   button->OnClick().Remove<&Screen::OnTapToStart>(this);
//   button->RemoveAllListeners();                          // every one at once
//
// Listeners may add or remove listeners, themselves included, while a click
// runs: the click works on the listeners present when it began, and a
// listener removed meanwhile is not called.

#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Button() = default;
    // Copied only through the field table; listeners stay with the original.
    Button(const Button&) = delete;

    Event<>& OnClick() { return m_OnClick; }
    void RemoveAllListeners() { m_OnClick.Clear(); }
    // Clicks as a release over the button would (when interactable).
    void Press();

    void OnPointerClick(const PointerEventData& e) override;

  private:
    Event<> m_OnClick;
};

}  // namespace engine
