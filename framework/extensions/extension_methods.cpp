/*
 * Finds a named descendant by recursion, and words the error that the header's typed lookup logs
 * when it has no result.
 */
#include "framework/extensions/extension_methods.h"

#include "platform/log/log.h"

namespace QuillfenSDK::Extentions {

engine::Transform* ExtensionMethods::FindDeepChild(const engine::Transform* aParent,
                                                   std::string_view aName) {
    if (!aParent) return nullptr;
    if (engine::Transform* direct = aParent->Find(aName)) return direct;
    // Finishes one child's whole subtree before the next, so a deep match under the first child
    // wins over a shallower one under the second.
    for (engine::Transform* child : aParent->Children())
        if (engine::Transform* deep = FindDeepChild(child, aName)) return deep;
    return nullptr;
}

void ExtensionMethods::ReportNotFound(const engine::Transform* aParent, std::string_view aName) {
    // A null parent is reported with an empty name instead of being dereferenced.
    std::string parent = aParent ? aParent->Name() : std::string();
    engine::Log::Write(
        engine::LogLevel::Error,
        "FindDeepChild didn't find: '" + std::string(aName) + "' on SceneObject: '" + parent + "'");
}

}  // namespace QuillfenSDK::Extentions
