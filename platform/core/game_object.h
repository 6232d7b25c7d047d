#pragma once
// GameObject: a named node of the scene with a Transform and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& Tag() const { return m_Tag; }
    void SetTag(std::string tag) { m_Tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_Tag == tag; }
    int Layer() const { return m_Layer; }
    // Layers are 0..31; anything else is clamped into range.
    void SetLayer(int layer);

    // The object's own flag, and whether it and all its parents are active.
    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    Transform& GetTransform() const { return *m_Transform; }
    Scene& GetScene() const { return *m_Scene; }

    // Marked objects stay when the scene is unloaded (Scene::UnloadScene).
    bool SurvivesSceneLoad() const { return m_SurvivesSceneLoad; }
    void MarkSurvivesSceneLoad() { m_SurvivesSceneLoad = true; }
    // Destroy was called and the end of the frame has not yet come.
    bool IsPendingDestroy() const { return m_PendingDestroy; }

    // Adds a component; on an active object in a live scene its OnCreate and
    // (when enabled) OnEnable run inside this call.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), ComponentTypeOf<T>());
        return raw;
    }
    // The same for a component made elsewhere (a data-driven factory).
    Component* AttachComponent(std::unique_ptr<Component> component, const ComponentType& type);

    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth first from this object; inactive objects are skipped unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : m_Transform->Children())
            if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !m_ActiveInHierarchy) return;
        GetComponents(out);
        for (Transform* child : m_Transform->Children())
            child->GetGameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object first, then its parents up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = m_Transform; t; t = t->Parent()) {
            GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.m_ActiveInHierarchy) continue;
            if (auto* c = go.GetComponent<T>()) return c;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInParent(std::vector<T*>& out, bool includeInactive = false) const {
        for (Transform* t = m_Transform; t; t = t->Parent()) {
            GameObject& go = t->GetGameObject();
            if (includeInactive || go.m_ActiveInHierarchy) go.GetComponents(out);
        }
    }

  private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);
    // A copy takes name, tag, layer and own active flag; components and
    // children are copied by Scene::Instantiate.
    GameObject(const GameObject& other, Scene& scene);

    Scene* m_Scene;
    std::string m_Name;
    std::string m_Tag = "Untagged";
    int m_Layer = 0;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    bool m_SurvivesSceneLoad = false;
    bool m_PendingDestroy = false;
    bool m_Destroying = false;
    size_t m_SceneIndex = 0;
    Transform* m_Transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_Components;
};

template <typename T>
T* Component::GetComponent() const {
    return m_GameObject->GetComponent<T>();
}

}  // namespace engine
