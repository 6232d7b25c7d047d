#pragma once
// The full, namespace-qualified name of a type as C++ spells it
// ("QuillfenSDK::GameManager"), for messages and registries.

#include <string>
#include <typeinfo>

namespace engine {

std::string Demangle(const char* mangled);

template <typename T>
const std::string& TypeName() {
    static const std::string name = Demangle(typeid(T).name());
    return name;
}

}  // namespace engine
