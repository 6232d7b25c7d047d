/*
 * Captures a colour from the parts on its own object, then switches those parts between that
 * colour and a fixed non-interactable one. SetRefs fills the references and SetInteractable writes
 * through them, skipping empty ones.
 */
#include "ui/buttons/extended_button_interactible.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace QuillfenSDK {

void ExtendedButtonInteractible::SetRefs() {
    engine::GameObject& go = GetGameObject();
    m_Image = go.GetComponent<engine::Image>();
    m_TextTMP = go.GetComponent<engine::Text>();
    m_Text = go.GetComponent<engine::Text>();
    // The last one present wins.
    if (engine::Text* t = m_TextTMP.Get()) m_InteractibleColor = t->GetColor();
    if (engine::Text* t = m_Text.Get()) m_InteractibleColor = t->GetColor();
    // With both an image and a text present, the image's colour is kept, and SetInteractable(true)
    // later gives it to the text too. With neither, the earlier colour stays.
    if (engine::Image* i = m_Image.Get()) m_InteractibleColor = i->GetColor();
}

void ExtendedButtonInteractible::SetInteractable(bool i_Interactable) {
    const engine::Color& c = i_Interactable ? m_InteractibleColor : m_NonInteractibleColor;
    if (engine::Text* t = m_TextTMP.Get()) t->SetColor(c);
    if (engine::Image* i = m_Image.Get()) i->SetColor(c);
    if (engine::Text* t = m_Text.Get()) t->SetColor(c);
}

}  // namespace QuillfenSDK
