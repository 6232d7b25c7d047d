#pragma once
// IsActive: the object's own flag, false for an absent or destroyed object.

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class SceneObjectExtensions {
  public:
    // The flag of the object itself, not whether its parents are active.
    static bool IsActive(const engine::Ref<engine::GameObject>& go) {
        const engine::GameObject* g = go.Get();
        return g != nullptr && g->ActiveSelf();
    }
};
