/*
 * Shows an amount in a text and pops an icon when asked. SetRefs wires the four handles from the
 * objects below, and the display methods skip whatever part has no handle.
 */
#include "ui/money/money_container_base.h"

#include <string>

#include "feedback/animators/animators.h"
#include "framework/extensions/extension_methods.h"
#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace QuillfenSDK {

void MoneyContainerBase::OnCreate() {
    // The pop scales the icon; a text not at scale 1 would pop out of shape.
    engine::Text* text = m_CoinText.Get();
    if (text &&
        !engine::math::Approximately(text->GetTransform().LocalScale(), engine::Vector3{1, 1, 1}))
        engine::Log::Error("Original Scale should be 1 ({})", GetGameObject().Name());
}

void MoneyContainerBase::SetRefs() {
    engine::Text* text = GetGameObject().GetComponentInChildren<engine::Text>(true);
    m_CoinText = text;
    // Searched from the text's own object; a search from the container could yield the icon's
    // scaler instead.
    m_TextScaler = text ? text->GetGameObject().GetComponentInChildren<UIScaler>(true) : nullptr;
    engine::RectTransform* icon =
        Extentions::ExtensionMethods::FindDeepChild<engine::RectTransform>(&GetTransform(), "Icon");
    // Assigned even when null, so a repeat call clears a handle whose icon has gone.
    m_MoneyTarget = icon;
    m_IconScaler = icon ? icon->GetGameObject().GetComponentInChildren<UIScaler>(true) : nullptr;
}

void MoneyContainerBase::SetMoney(int i_Value, bool i_PopAnim) {
    SetCoinText(i_Value);
    if (i_PopAnim) Pop();
}

void MoneyContainerBase::SetCoinText(int i_Value) {
    // Plain digits without grouping: 1250 shows as "1250".
    if (engine::Text* text = m_CoinText.Get()) text->SetText(std::to_string(i_Value));
}

void MoneyContainerBase::Pop() {
    UIScaler* scaler = m_IconScaler.Get();
    if (!scaler) return;
    // Stopped first so that a change arriving mid-pop restarts the pop.
    scaler->StopAnimation();
    scaler->StartAnimation();
}

}  // namespace QuillfenSDK
