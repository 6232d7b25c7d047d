/*
 * Ties ShowRateUs to the level-completed event for as long as the component is enabled; disabling
 * runs the Singleton base's OnDisable before unsubscribing.
 */
#include "feedback/feedback_manager.h"

#include "framework/game_manager/game_manager_base.h"

void FeedbackManager::OnEnable() {
    QuillfenSDK::GameManagerBase::OnLevelCompleted.Add<&FeedbackManager::ShowRateUs>(this);
}

void FeedbackManager::OnDisable() {
    Singleton<FeedbackManager>::OnDisable();
    QuillfenSDK::GameManagerBase::OnLevelCompleted.Remove<&FeedbackManager::ShowRateUs>(this);
}
