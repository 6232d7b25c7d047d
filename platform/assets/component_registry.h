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
// place before any data is loaded (tests call the ones they need).
//
// One owner per type: the call that registers it first. Calling that same
// registration again (a test setting up twice) leaves the table as it is; a
// registration of the type from anywhere else is a programmer error and
// asserts. A library above the owner that adds fields of its own to the
// type says so with Extend<T>(), which adds to the owner's table.
//
// Copies of a registered component (templates, pooled objects) go through
// its table: the copy is made by the type's default constructor and every
// registered field is assigned from the original, so a field is copied
// exactly when it is authored; run-time state starts afresh in the copy.
//
// Names: a type is found by its full name as C++ spells it ("QuillfenSDK::
// GameManager", see engine::TypeName) and, when that is unambiguous, by the
// name without namespaces ("GameManager"). Add<T>("Name") picks another name.

#include <cassert>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/field_table.h"
#include "platform/core/component.h"

namespace engine {

struct ComponentInfo final : ComponentCopier {
    ComponentInfo() = default;
    ComponentInfo(const ComponentInfo&) = delete;
    ComponentInfo& operator=(const ComponentInfo&) = delete;
    // Gives the type back its copy constructor if this table was its copier.
    ~ComponentInfo();

    std::string name;
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> (*make)() = nullptr;
    void* (*object)(Component*) = nullptr;
    std::unique_ptr<FieldList> fields;
    // Where the type was registered, for the message about a second owner.
    std::string owner;
    // Takes the fields of a repeated registration by the owner, which the
    // table already has.
    std::unique_ptr<FieldList> repeat;

    // A new component with its defaults.
    std::unique_ptr<Component> Make() const;
    // Reads the component's fields from its JSON object ("type" and
    // "enabled" are the loader's).
    bool ReadFields(Component& component, const Json& j, ReadContext& ctx) const;
    Json WriteFields(const Component& component) const;
    // A copy through the field table (see above).
    std::unique_ptr<Component> Copy(const Component& source) const override;
};

class ComponentRegistry {
  public:
    // The registry the data loaders use.
    static ComponentRegistry& Global();

    // Registers T, the caller being its owner (the call site, filled in by
    // the compiler).
    template <typename T>
    FieldTable<T>& Add(std::string name = {}, const char* file = __builtin_FILE(),
                       int line = __builtin_LINE()) {
        static_assert(std::is_base_of_v<Component, T>, "Add<T> registers component types");
        static_assert(std::is_default_constructible_v<T>,
                      "authored components need a default constructor (copies are made "
                      "with it and filled through the field table)");
        const std::string owner = std::string(file) + ":" + std::to_string(line);
        if (ComponentInfo* known = Registered(ComponentTypeOf<T>(), owner)) {
            auto scratch = std::make_unique<FieldTable<T>>();
            FieldTable<T>& ref = *scratch;
            known->repeat = std::move(scratch);
            return ref;
        }
        ComponentInfo& info =
            Insert(name.empty() ? TypeName<T>() : std::move(name), ComponentTypeOf<T>());
        info.owner = owner;
        info.make = [] { return std::unique_ptr<Component>(new T()); };
        // Fields are read through the address of the T, not of its Component
        // base, so the table's casts stay exact under multiple bases.
        info.object = [](Component* c) -> void* { return static_cast<T*>(c); };
        auto table = std::make_unique<FieldTable<T>>();
        FieldTable<T>& ref = *table;
        info.fields = std::move(table);
        return ref;
    }

    // The table of T as its owner registered it, for a library above the
    // owner to add its own fields to (a field already there stays as it is).
    template <typename T>
    FieldTable<T>& Extend() {
        const ComponentInfo* info = Find(ComponentTypeOf<T>());
        assert(info && "Extend<T>() before T is registered: call its owner's registration first");
        if (!info) return Add<T>();
        return static_cast<FieldTable<T>&>(*info->fields);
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
    // The type's entry when it is registered already; a registration from
    // another place than its owner asserts (and is ignored in a release build).
    ComponentInfo* Registered(const ComponentType& type, const std::string& owner);

    std::vector<std::unique_ptr<ComponentInfo>> m_Infos;
    std::map<std::string, ComponentInfo*, std::less<>> m_ByName;
    // Short names: null when two types share one.
    std::map<std::string, ComponentInfo*, std::less<>> m_ByShortName;
};

}  // namespace engine
