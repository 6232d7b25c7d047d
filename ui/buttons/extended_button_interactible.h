#pragma once
// ExtendedButtonInteractible: recolours one image and one text between an
// interactable and a non-interactable colour.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace QuillfenSDK {

class ExtendedButtonInteractible : public engine::Component {
  public:
    engine::Ref<engine::Image> m_Image;
    // This toolkit has one kind of text; both fields take it.
    engine::Ref<engine::Text> m_TextTMP;
    engine::Ref<engine::Text> m_Text;
    engine::Color m_InteractibleColor{1, 1, 1, 1};
    engine::Color m_NonInteractibleColor{0.5f, 0.5f, 0.5f, 1};

    // Authoring: take the parts on this object and their colour as the interactable one.
    void SetRefs();
    void SetInteractable(bool i_Interactable);
};

}  // namespace QuillfenSDK
