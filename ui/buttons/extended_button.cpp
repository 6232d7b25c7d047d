/*
 * Adds effects and events on top of the base button's pointer handling. A press or release goes to
 * the base class first, then plays the optional scale effect, then raises the event with pointer
 * data and last the plain one. Both effects keep their running sequence in m_BackToNormalSequence,
 * which is how a new press can stop the one before it. Switching the button on or off recolours
 * the listed images and texts from their stored original colours.
 */
#include "ui/buttons/extended_button.h"

#include "feedback/haptics/haptic_manager.h"
#include "framework/config/button_juice.h"
#include "framework/config/game_config.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace QuillfenSDK {

namespace {

engine::Color Times(const engine::Color& a, const engine::Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// Listeners stay with the original; the copy carries the authored fields.
const ButtonJuice& ExtendedButton::BtnJuice() {
    // Used when there is no configuration; being static, it can be returned by reference.
    static const ButtonJuice kDefaults;
    GameConfig* config = GameConfig::Instance();
    return config ? config->HUD.MainButtonJuice : kDefaults;
}

void ExtendedButton::OnPointerDown(const engine::PointerEventData& e) {
    engine::Button::OnPointerDown(e);
    if (m_EnableJuice) OnPointerDownEffect();
    OnDownEvent.Raise(e);
    onDown.Raise();
}

void ExtendedButton::OnPointerUp(const engine::PointerEventData& e) {
    engine::Button::OnPointerUp(e);
    if (m_EnableJuice) OnPointerUpEffect();
    OnUpEvent.Raise(e);
    onUp.Raise();
}

// Drag handlers only pass the event on; they don't call the base class.
void ExtendedButton::OnBeginDrag(const engine::PointerEventData& e) {
    OnBeginDragEvent.Raise(e);
}
void ExtendedButton::OnDrag(const engine::PointerEventData& e) {
    OnDragEvent.Raise(e);
}
void ExtendedButton::OnEndDrag(const engine::PointerEventData& e) {
    OnEndDragEvent.Raise(e);
}

void ExtendedButton::Tick() {
    HapticManager::Instance()->Haptic(engine::HapticKind::Selection, false, true);
}

void ExtendedButton::OnPointerDownEffect() {
    const ButtonJuice& juice = BtnJuice();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (m_BackToNormalSequence.IsActive()) m_BackToNormalSequence.Kill(false);
    // A killed sequence can leave the scale part way, so each press starts from full size.
    GetTransform().SetLocalScale({1, 1, 1});
    // The strength multiplies the depth: ScaleDown 0.1 at strength 2 shrinks to 0.8.
    float s = 1.0f - juice.ScaleDown * m_JuiceStrength;
    engine::Sequence seq = tweens.NewSequence();
    engine::Tween shrink =
        tweens.Scale(GetTransform(), engine::Vector3{s, s, s}, juice.DownDurration);
    shrink.SetEase(juice.DownEase);
    seq.Append(shrink);
    m_BackToNormalSequence = seq;
    if (juice.DoVibrateDown) Tick();
}

void ExtendedButton::OnPointerUpEffect() {
    const ButtonJuice& juice = BtnJuice();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // The press sequence runs on to its end.
    float u = 1.0f + juice.Strength * m_JuiceStrength;
    engine::Sequence seq = tweens.NewSequence();
    engine::Tween swell =
        tweens.Scale(GetTransform(), engine::Vector3{u, u, u}, juice.UpShakeDurration);
    swell.SetEase(juice.UpEase);
    engine::Tween settle =
        tweens.Scale(GetTransform(), engine::Vector3{1, 1, 1}, juice.UpResetDurration);
    settle.SetEase(juice.DownEase);
    seq.Append(swell).Append(settle);
    // Kept so that the next press can kill a release still playing.
    m_BackToNormalSequence = seq;
    if (juice.DoVibrateUp) Tick();
}

void ExtendedButton::SetInteractable(bool i_Value) {
    engine::Button::SetInteractable(i_Value);
    const engine::Color& disabled = Colors().DisabledColor;
    // Starts from the stored original, not the colour on show, so repeated calls don't darken it
    // further, and switching on restores it exactly. An original red of 0.8 with a disabled red of
    // 0.5 shows 0.4.
    auto tint = [&](const engine::Color& c) { return i_Value ? c : Times(c, disabled); };
    // Pairs images and colours by index and stops at the shorter list, so an image without a
    // stored colour is left alone. m_OriginalImage is skipped even when listed.
    for (size_t k = 0; k < m_Images.size() && k < m_ImagesOriginalColors.size(); ++k) {
        engine::Image* image = m_Images[k].Get();
        if (image && image != m_OriginalImage.Get())
            image->SetColor(tint(m_ImagesOriginalColors[k]));
    }
    for (size_t k = 0; k < m_Texts.size() && k < m_TextsOriginalColors.size(); ++k)
        if (engine::Text* text = m_Texts[k].Get()) text->SetColor(tint(m_TextsOriginalColors[k]));
    // Runs after m_Texts, so a text in both lists ends up with the colour from this one.
    for (size_t k = 0; k < m_TextsTMP.size() && k < m_TextsTMPOriginalColors.size(); ++k)
        if (engine::Text* text = m_TextsTMP[k].Get())
            text->SetColor(tint(m_TextsTMPOriginalColors[k]));
}

}  // namespace QuillfenSDK
