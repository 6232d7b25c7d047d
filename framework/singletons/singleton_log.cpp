/*
 * Words the info lines that the singleton lookup writes when it makes or finds an instance.
 */
#include "framework/singletons/singleton_log.h"

#include "platform/core/game_object.h"
#include "platform/core/type_name.h"
#include "platform/log/log.h"

namespace singleton_log {

std::string ObjectText(const engine::GameObject& go) {
    // The kind is the type name of GameObject itself, so it reads the same for every object,
    // whatever components it carries.
    return go.Name() + " (" + engine::TypeName<engine::GameObject>() + ")";
}

void InstanceCreated(const std::string& typeName, const engine::GameObject& go) {
    engine::Log::Write(engine::LogLevel::Info, "[Singleton] An instance of '" + typeName +
                                                   "' was created: " + ObjectText(go));
}

void InstanceFound(const std::string& typeName, const engine::GameObject& go) {
    engine::Log::Write(engine::LogLevel::Info,
                       "[Singleton] Found instance of '" + typeName + "': " + go.Name());
}

}  // namespace singleton_log
