#pragma once
// ExtendedButton: a button that also publishes its pointer-down, pointer-up
// and drag events, can play a springy press-and-release scale (its juice)
// with a haptic tick, and tints its decoration when switched off. The HUD's
// full-screen touch area and most menu buttons are ExtendedButtons.

#include <vector>

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace QuillfenSDK {

struct ButtonJuice;

class ExtendedButton : public engine::Button {
  public:
    using PointerEvent = engine::Event<const engine::PointerEventData&>;

    engine::Event<> onDown;
    engine::Event<> onUp;
    PointerEvent OnDownEvent;
    PointerEvent OnUpEvent;
    PointerEvent OnBeginDragEvent;
    PointerEvent OnDragEvent;
    PointerEvent OnEndDragEvent;

    engine::Ref<engine::Image> m_OriginalImage;
    std::vector<engine::Ref<engine::Image>> m_Images;
    std::vector<engine::Color> m_ImagesOriginalColors;
    std::vector<engine::Ref<engine::Text>> m_Texts;
    std::vector<engine::Color> m_TextsOriginalColors;
    // This toolkit has one kind of text; the rich-text lists colour it too
    // (face and outline colours are one colour here).
    std::vector<engine::Ref<engine::Text>> m_TextsTMP;
    std::vector<engine::Color> m_TextsTMPOriginalColors;
    std::vector<engine::Color> m_TextsTMPOutlineOriginalColors;
    bool m_EnableJuice = false;
    float m_JuiceStrength = 1;
    engine::Tween m_BackToNormalSequence;

    ExtendedButton() = default;
    // Copied only through the field table: authored fields are carried,
    // run-time state starts afresh.
    ExtendedButton(const ExtendedButton&) = delete;

    bool JuiceEnabled() const { return m_EnableJuice; }
    float JuiceStrength() const { return m_JuiceStrength; }
    static const ButtonJuice& BtnJuice();

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnBeginDrag(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnEndDrag(const engine::PointerEventData& e) override;

    void OnPointerDownEffect();
    void OnPointerUpEffect();
    void SetInteractable(bool i_Value) override;

  private:
    void Tick();
};

}  // namespace QuillfenSDK
