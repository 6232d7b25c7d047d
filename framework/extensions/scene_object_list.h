#pragma once
// SceneObjectList: a list of scene objects, as the pool files them.

#include <utility>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

class SceneObjectList {
  public:
    SceneObjectList() = default;
    // Adopts the list (no copy).
    explicit SceneObjectList(std::vector<engine::Ref<engine::GameObject>>&& list)
        : List(std::move(list)) {}

    std::vector<engine::Ref<engine::GameObject>> List;

    static void Fields(auto& t) { t.Field("List", &SceneObjectList::List); }
};
