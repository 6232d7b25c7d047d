#pragma once
// The debug dump: an object tree as JSON, with every registered component's
// fields as the registry's tables write them (in the template file's own
// shape, so a dump can be read next to the data it came from).

#include "platform/assets/field_codec.h"

namespace engine {

class ComponentRegistry;

// Components that are not registered appear with their type name only.
Json DumpTree(const GameObject& root, const ComponentRegistry& registry);

}  // namespace engine
