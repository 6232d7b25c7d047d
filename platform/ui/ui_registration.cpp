/*
 * Describes the interface components to a ComponentRegistry: each type is added once, and its
 * fields are listed as pairs of a quoted name and a pointer to the member that holds the value.
 * The calls chain, so one statement describes one component. Nothing is kept here; the registry
 * passed in receives the whole result.
 */
#include "platform/ui/ui_registration.h"

#include "platform/assets/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
    registry.Add<RectTransform>()
        .Field("m_AnchorMin", &RectTransform::m_AnchorMin)
        .Field("m_AnchorMax", &RectTransform::m_AnchorMax)
        .Field("m_AnchoredPosition", &RectTransform::m_AnchoredPosition)
        .Field("m_SizeDelta", &RectTransform::m_SizeDelta)
        .Field("m_Pivot", &RectTransform::m_Pivot);
    // The quoted name and the member are separate: m_ScreenMatchMode stands for the member
    // m_ScreenMatch. Renaming a member therefore needs only the pointer changed, and the string
    // stays as it is for whoever looks the field up by name.
    registry.Add<Canvas>()
        .Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder)
        .Field("m_ScaleMode", &Canvas::m_ScaleMode)
        .Field("m_ReferenceResolution", &Canvas::m_ReferenceResolution)
        .Field("m_MatchWidthOrHeight", &Canvas::m_MatchWidthOrHeight)
        .Field("m_ScreenMatchMode", &Canvas::m_ScreenMatch)
        .Field("m_ScaleFactor", &Canvas::m_ScaleFactor);
    registry.Add<Image>()
        .Field("m_Color", &Image::m_Color)
        .Field("m_RaycastTarget", &Image::m_RaycastTarget)
        .Field("m_Sprite", &Image::m_Sprite)
        .Field("m_Type", &Image::m_Type)
        .Field("m_FillMethod", &Image::m_FillMethod)
        .Field("m_FillOrigin", &Image::m_FillOrigin)
        .Field("m_FillClockwise", &Image::m_FillClockwise)
        .Field("m_FillAmount", &Image::m_FillAmount)
        .Field("m_PreserveAspect", &Image::m_PreserveAspect);
    registry.Add<Text>()
        .Field("m_Color", &Text::m_Color)
        .Field("m_RaycastTarget", &Text::m_RaycastTarget)
        .Field("m_Text", &Text::m_Text)
        .Field("m_Font", &Text::m_Font)
        .Field("m_Bold", &Text::m_Bold)
        .Field("m_FontSize", &Text::m_FontSize)
        .Field("m_Alignment", &Text::m_Alignment)
        .Field("m_HorizontalOverflow", &Text::m_HorizontalOverflow)
        .Field("m_VerticalOverflow", &Text::m_VerticalOverflow)
        .Field("m_LineSpacing", &Text::m_LineSpacing);
    // Button, Slider and Toggle take their common fields from AddSelectableFields, so a field
    // added there reaches all three. Button lists none of its own.
    Selectable::AddSelectableFields(registry.Add<Button>());
    // AddSelectableFields hands the registration back, which lets the slider's own fields chain
    // onto the shared ones.
    Selectable::AddSelectableFields(registry.Add<Slider>())
        .Field("m_MinValue", &Slider::m_MinValue)
        .Field("m_MaxValue", &Slider::m_MaxValue)
        .Field("m_WholeNumbers", &Slider::m_WholeNumbers)
        .Field("m_Value", &Slider::m_Value)
        .Field("m_Direction", &Slider::m_Direction)
        .Field("m_FillRect", &Slider::m_FillRect)
        .Field("m_HandleRect", &Slider::m_HandleRect);
    Selectable::AddSelectableFields(registry.Add<Toggle>())
        .Field("m_IsOn", &Toggle::m_IsOn)
        .Field("m_Graphic", &Toggle::m_Graphic);
}

}  // namespace engine
