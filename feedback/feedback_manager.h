#pragma once
// FeedbackManager: the hook for a rate-the-game prompt when a level is
// completed. This game asks for store reviews through its analytics
// manager instead, so the hook shows nothing.

#include "framework/singletons/singleton.h"

class FeedbackManager : public Singleton<FeedbackManager> {
  public:
    void ShowRateUs() {}

    void OnEnable() override;
    void OnDisable() override;
};
