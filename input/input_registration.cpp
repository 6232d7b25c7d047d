/*
 * Adds InputManager to the registry with two fields from its Singleton base, so that authored data
 * can name them.
 */
#include "input/input_registration.h"

#include "input/input_manager.h"
#include "platform/assets/component_registry.h"

namespace QuillfenSDK {

void RegisterInputComponents(engine::ComponentRegistry& r) {
    r.Add<InputManager>()
        .Field("DontDestroyLoad", &Singleton<InputManager>::DontDestroyLoad)
        .Field("m_IsSingletonLogsEnabled", &Singleton<InputManager>::m_IsSingletonLogsEnabled);
}

}  // namespace QuillfenSDK
