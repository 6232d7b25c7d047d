#pragma once
// Scene: owns GameObjects and drives their components' life cycle.
//
// A live scene runs the life cycle; a storage scene (live = false) only holds
// object trees, for example loaded templates that are copied into the live
// scene with Instantiate, and never calls its components.
//
// Structural changes during a pass are safe: passes walk snapshots or skip
// entries that went away, and destroy-now during a pass only frees memory
// once no pass is walking (it is then finished at the end of the pass).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"

namespace engine {

class RoutineScheduler;

class Scene {
  public:
    explicit Scene(bool live = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    bool IsLive() const { return m_Live; }

    // A new active root object (or a child of parent).
    GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Copies an object tree (from this or another scene). References inside the
    // tree point into the copy. Without a placement the copy keeps the
    // original's world placement (local placement when a parent is given and
    // worldPositionStays is false). OnCreate and OnEnable of the copy run
    // inside this call when it is active.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    // Copies several trees as one load: every creation handler of all copies
    // runs first, then every enable handler. Returns the copies that survived.
    std::vector<GameObject*> InstantiateAll(const std::vector<const GameObject*>& originals);

    // Deferred: the object stays usable until the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    // Runs deferred destruction (the last step of a frame).
    void FlushDestroyed();
    // Destroys every root that is not marked to survive scene loads.
    void UnloadScene();
    // Destroys everything (OnDisable/OnDestroy run for live objects).
    void Clear();

    const std::vector<Transform*>& Roots() const { return m_Roots; }
    size_t ObjectCount() const { return m_Objects.size(); }

    // The first component of a type in scene order (depth first over the
    // roots), on an object active in the hierarchy unless includeInactive.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Transform* root : m_Roots)
            if (T* t = root->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Transform* root : m_Roots)
            root->GetGameObject().GetComponentsInChildren(out, includeInactive);
        return out;
    }
    GameObject* FindObject(std::string_view name) const;  // active objects only

    // The frame's component passes (called by the Engine in frame order).
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ApplicationQuit();

    void SetRoutines(RoutineScheduler* routines) { m_Routines = routines; }
    RoutineScheduler* Routines() const { return m_Routines; }

  private:
    friend class GameObject;
    friend class Transform;
    friend class Component;

    // Components that get one of the per-step calls, in the order they were
    // enabled. Removed entries become null and are compacted after a pass.
    struct StepList {
        std::vector<Component*> items;
        bool dirty = false;
    };

    // A list of objects for one activation pass, borrowed from the scene and
    // given back (cleared, capacity kept) when the pass ends, so that turning
    // objects on and off allocates nothing once the game runs. One list per
    // nesting depth: a handler may activate something else.
    class ScratchList {
      public:
        explicit ScratchList(Scene& scene);
        ~ScratchList();
        ScratchList(const ScratchList&) = delete;
        ScratchList& operator=(const ScratchList&) = delete;
        std::vector<Ref<GameObject>>& list;

      private:
        Scene& m_Scene;
    };

    void Adopt(std::unique_ptr<GameObject> object, Transform* parent);
    GameObject* CopyTree(const GameObject& original, Transform* parent);
    std::vector<GameObject*> CopyTrees(const std::vector<const GameObject*>& originals,
                                       Transform* parent);
    void PlaceCopy(GameObject& copy, const GameObject& original, Transform* parent,
                   bool worldPositionStays);
    void ActivateCopies(const std::vector<GameObject*>& roots);
    void Reparent(Transform& child, Transform* newParent);
    void ApplyActivation(GameObject& root, bool active);
    void RunCreateAndEnable(const std::vector<Ref<GameObject>>& objects);
    void OnComponentAdded(Component& c);
    void SetComponentEnabled(Component& c, bool enabled);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AddToSteps(Component& c);
    void RemoveFromSteps(Component& c);
    void SkipStep(Component& c, int step);
    void RunStep(int step);
    void Compact(int step);
    void StopTimedWork(Component& c);
    void Collect(GameObject& root, std::vector<Ref<GameObject>>& out, bool onlyActiveChange) const;
    void DestroyTree(GameObject& root);
    void Free(GameObject& object);
    void FinishDeferredFrees();

    bool m_Live;
    RoutineScheduler* m_Routines = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
    std::vector<Transform*> m_Roots;
    StepList m_Steps[3];
    std::vector<Ref<Component>> m_StartQueue;
    std::vector<Ref<GameObject>> m_DestroyQueue;
    std::vector<Ref<Component>> m_ComponentDestroyQueue;
    std::vector<GameObject*> m_DeferredFrees;
    std::vector<Component*> m_DeferredComponentFrees;
    int m_PassDepth = 0;
    std::vector<std::unique_ptr<std::vector<Ref<GameObject>>>> m_Scratch;
    size_t m_ScratchDepth = 0;
};

}  // namespace engine
