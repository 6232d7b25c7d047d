#pragma once
// MoneyUpdater: the live money counter. It shows the money earned in the
// level while playing and the stored money otherwise, and follows every
// change of the stored money, popping its icon.

#include "ui/money/money_container_base.h"

namespace QuillfenSDK {

class MoneyUpdater : public MoneyContainerBase {
  public:
    bool AutoPopAnimation = true;

    void OnEnable() override;
    void OnDisable() override;
    void UpdateMoney();
    virtual void MoneyChanged(int i_Value);
};

}  // namespace QuillfenSDK
