#pragma once
// MoneyContainerBase: a money display (a text and an icon coins fly to).
// MoneyUpdater keeps it live; CoinHolder changes only when told.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace engine {
class Text;
}

namespace QuillfenSDK {

class UIScaler;

class MoneyContainerBase : public engine::Component {
  public:
    engine::Ref<engine::Text> m_CoinText;
    engine::Ref<UIScaler> m_TextScaler;
    engine::Ref<engine::RectTransform> m_MoneyTarget;
    engine::Ref<UIScaler> m_IconScaler;

    engine::RectTransform* MoneyTarget() const { return m_MoneyTarget.Get(); }

    // Authoring: the first text below, its scaler, the "Icon" rectangle and its scaler.
    virtual void SetRefs();
    void OnCreate() override;
    void OnEnable() override {}
    void OnDisable() override {}
    virtual void SetMoney(int i_Value, bool i_PopAnim);
    void SetCoinText(int i_Value);
    void Pop();

  protected:
    MoneyContainerBase() = default;
    MoneyContainerBase(const MoneyContainerBase&) = default;
};

// A money display that changes only when someone calls SetMoney.
class CoinHolder : public MoneyContainerBase {};

}  // namespace QuillfenSDK
