#pragma once
// The log texts of the singleton bases, kept out of the templates.

#include <string>

namespace engine {
class GameObject;
}

namespace singleton_log {

// "<name> (<kind>)": how an object reads in the log.
std::string ObjectText(const engine::GameObject& go);

void InstanceCreated(const std::string& typeName, const engine::GameObject& go);
void InstanceFound(const std::string& typeName, const engine::GameObject& go);

}  // namespace singleton_log
