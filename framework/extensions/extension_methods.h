#pragma once
// Small helpers used across the game: safe callbacks and deep child lookups.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace QuillfenSDK::Extentions {

class ExtensionMethods {
  public:
    // Runs the callback when it is set; nothing otherwise.
    static void InvokeSafe(const std::function<void()>& i_Action) {
        if (i_Action) i_Action();
    }

    // Breadth first per level: every direct child of a node (or a
    // slash-separated path from it) before any of its subtrees, subtrees in
    // sibling order. Null when aParent is null or nothing matches.
    static engine::Transform* FindDeepChild(const engine::Transform* aParent,
                                            std::string_view aName);

    // The found child's object (T = GameObject) or its component of type T.
    // Logs an error line and answers null when either is missing.
    template <typename T>
    static T* FindDeepChild(const engine::Transform* aParent, std::string_view aName) {
        T* result = nullptr;
        if (engine::Transform* found = FindDeepChild(aParent, aName)) {
            if constexpr (std::is_same_v<T, engine::GameObject>)
                result = &found->GetGameObject();
            else
                result = found->GetGameObject().GetComponent<T>();
        }
        if (!result) ReportNotFound(aParent, aName);
        return result;
    }

  private:
    static void ReportNotFound(const engine::Transform* aParent, std::string_view aName);
};

}  // namespace QuillfenSDK::Extentions
