#pragma once
// ComponentRegistry: every component type that authored data may name, with
// its factory and its field table.
//
// Registering a type is one call with its field table, in a registration
// function of the library that owns the component:
//
//   // gameplay/enemies/enemy.cpp
//   void RegisterEnemy(engine::ComponentRegistry& r) {
//       r.Add<Enemy>()
//           .Field("m_Speed", &Enemy::m_Speed)
//           .Field("m_Target", &Enemy::m_Target);  // Ref<GameObject>: a local id
//   }
//
// Why explicit functions and not self-registering static objects: our
// subsystems are static libraries, and the linker drops an object file that
// nothing references, taking its registrar with it, so a type would vanish
// from the data depending on link order. Instead each library offers one
// `Register<Library>Components(engine::ComponentRegistry&)` that calls its
// types' registration functions, and the app calls all of them from one
// place before any data is loaded (tests call the ones they need). Adding a
// type twice is harmless: the second call starts its table afresh.
//
// Names: a type is found by its full name as C++ spells it ("QuillfenSDK::
// GameManager", see engine::TypeName) and, when that is unambiguous, by the
// name without namespaces ("GameManager"). Add<T>("Name") picks another name.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/field_table.h"
#include "platform/core/component.h"

namespace engine {

struct ComponentInfo {
    std::string name;
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;
    void* (*object)(Component*) = nullptr;
    std::unique_ptr<FieldList> fields;

    // A new component with its defaults.
    std::unique_ptr<Component> Make() const;
    // Reads the component's fields from its JSON object ("type" and
    // "enabled" are the loader's).
    bool ReadFields(Component& component, const Json& j, ReadContext& ctx) const;
    Json WriteFields(const Component& component) const;
};

class ComponentRegistry {
  public:
    // The registry the data loaders use.
    static ComponentRegistry& Global();

    template <typename T>
    FieldTable<T>& Add(std::string name = {}) {
        static_assert(std::is_base_of_v<Component, T>, "Add<T> registers component types");
        static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>,
                      "authored components need a default and a copy constructor");
        ComponentInfo& info =
            Insert(name.empty() ? TypeName<T>() : std::move(name), ComponentTypeOf<T>());
        info.make = [] { return std::unique_ptr<Component>(new T()); };
        // Fields are read through the address of the T, not of its Component
        // base, so the table's casts stay exact under multiple bases.
        info.object = [](Component* c) -> void* { return static_cast<T*>(c); };
        auto table = std::make_unique<FieldTable<T>>();
        FieldTable<T>& ref = *table;
        info.fields = std::move(table);
        return ref;
    }

    // By registered name, or by the name without namespaces when unique.
    const ComponentInfo* Find(std::string_view name) const;
    const ComponentInfo* Find(const ComponentType& type) const;
    // Why Find(name) found nothing: "unknown component type 'X'", or, for a
    // short name that several types share, the full names to choose from.
    std::string Unknown(std::string_view name) const;
    std::vector<std::string> Names() const;

  private:
    ComponentInfo& Insert(std::string name, const ComponentType& type);

    std::vector<std::unique_ptr<ComponentInfo>> m_Infos;
    std::map<std::string, ComponentInfo*, std::less<>> m_ByName;
    // Short names: null when two types share one.
    std::map<std::string, ComponentInfo*, std::less<>> m_ByShortName;
};

}  // namespace engine
