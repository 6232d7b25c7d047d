/*
 * Builds game objects and hands activation changes and newly attached components to the scene,
 * which runs the life-cycle calls.
 */
#include "platform/core/game_object.h"

#include "platform/core/scene.h"

#include <cassert>
#include <typeinfo>

namespace engine {

// The Transform goes straight into the list as component 0, without OnComponentAdded.
GameObject::GameObject(Scene& scene, std::string name) : m_Scene(&scene), m_Name(std::move(name)) {
    auto t = std::make_unique<Transform>();
    m_Transform = t.get();
    t->m_GameObject = this;
    t->m_Type = &ComponentTypeOf<Transform>();
    m_Components.push_back(std::move(t));
}

// Leaves m_Transform null and the component list empty, so SetActive must wait until a Transform
// is in place.
GameObject::GameObject(const GameObject& other, Scene& scene)
    : Object(other),
      m_Scene(&scene),
      m_Name(other.m_Name),
      m_Tag(other.m_Tag),
      m_Layer(other.m_Layer),
      m_ActiveSelf(other.m_ActiveSelf) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    m_Layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    Transform* parent = m_Transform->Parent();
    bool parentActive = parent ? parent->GetGameObject().m_ActiveInHierarchy : true;
    // Under an inactive parent only the own flag changes, since the object stays inactive in the
    // hierarchy either way.
    if (parentActive) m_Scene->ApplyActivation(*this, active);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component,
                                       const ComponentType& type) {
    Component* raw = component.get();
    // The type record decides which per-step calls the component gets; one of
    // another type would silently leave its overrides uncalled.
    assert((!type.rtti || typeid(*raw) == *type.rtti) &&
           "AttachComponent: the type record is not the component's own type; pass "
           "ComponentTypeOf<ItsType>() (or use AddComponent<T>)");
    raw->m_GameObject = this;
    // Only the address is kept, so the record must outlive the component.
    raw->m_Type = &type;
    m_Components.push_back(std::move(component));
    // Comes last because OnCreate and OnEnable may run inside it and need the owner and type.
    m_Scene->OnComponentAdded(*raw);
    return raw;
}

}  // namespace engine
