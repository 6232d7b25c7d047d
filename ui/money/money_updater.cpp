/*
 * Subscribes to the static money event while enabled and picks the figure to show from the game
 * state.
 */
#include "ui/money/money_updater.h"

#include "framework/game_manager/game_manager.h"
#include "framework/storage/storage_manager.h"

namespace QuillfenSDK {

void MoneyUpdater::OnEnable() {
    StorageManagerBase::OnMoneyAmountChanged.Add<&MoneyUpdater::MoneyChanged>(this);
    // Changes made while disabled were not heard, so the figure is read afresh, without a pop.
    UpdateMoney();
}

void MoneyUpdater::OnDisable() {
    StorageManagerBase::OnMoneyAmountChanged.Remove<&MoneyUpdater::MoneyChanged>(this);
}

void MoneyUpdater::UpdateMoney() {
    GameManager* game = GameManager::Instance();
    if (game->GameState() == eGameState::Playing)
        SetMoney(game->MoneyEarned, false);
    else
        SetMoney(StorageManager::Instance()->PlayerMoney(), false);
}

void MoneyUpdater::MoneyChanged(int i_Value) {
    SetMoney(i_Value, AutoPopAnimation);
}

}  // namespace QuillfenSDK
