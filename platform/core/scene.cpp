/*
 * Owns a tree of objects and takes them through copying, activation, per-step calls and
 * destruction. Creating and copying both end in Adopt, which hands ownership to m_Objects and
 * links the transform under a parent or into m_Roots. Activation runs create handlers, then enable
 * handlers; enabling puts a component on the step lists and the start queue, and RunStep passes it
 * over until RunStarts has started it. m_PassDepth counts the walks in progress: a destroyed
 * object loses its id during the destroy call, but FinishDeferredFrees releases memory only when
 * the count is back at zero.
 */
#include "platform/core/scene.h"

#include <algorithm>
#include <cassert>

#include "platform/log/log.h"
#include "platform/routines/routine_scheduler.h"

namespace engine {

Scene::Scene(bool live) : m_Live(live) {}

Scene::~Scene() {
    // Done while the step lists and queues still exist, since the OnDisable and OnDestroy handlers
    // run from here use them.
    Clear();
}

// ---------------------------------------------------------------- creation

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(*this, std::move(name)));
    GameObject* raw = go.get();
    Adopt(std::move(go), parent);
    // A new object is on by itself, so the parent's state alone decides.
    raw->m_ActiveInHierarchy = parent ? parent->GetGameObject().m_ActiveInHierarchy : true;
    return raw;
}

// Takes ownership and appends the object as last child or last root. m_SceneIndex records its slot
// in m_Objects, which lets Free remove it without a search. The active state is not worked out
// here; callers set it afterwards.
void Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject* raw = object.get();
    raw->m_SceneIndex = m_Objects.size();
    m_Objects.push_back(std::move(object));
    Transform* t = raw->m_Transform;
    t->m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(t);
    else
        m_Roots.push_back(t);
}

// Lists a tree depth first, parents before children. The root is listed whatever its own flag
// says. With onlyActiveChange, a root A with children B (on) and C (off, with child D) gives A, B.
void Scene::Collect(GameObject& root, std::vector<Ref<GameObject>>& out,
                    bool onlyActiveChange) const {
    out.push_back(&root);
    for (Transform* child : root.m_Transform->m_Children) {
        GameObject& go = child->GetGameObject();
        // When activation spreads down, children that are off themselves keep
        // their state (and so does their subtree).
        if (onlyActiveChange && !go.m_ActiveSelf) continue;
        Collect(go, out, onlyActiveChange);
    }
}

namespace {
// Flattens a tree, parents first, and notes each object's parent as an index into out, or -1 for a
// root. A with children B and D, where B holds C, gives A, B, C, D with parents -1, 0, 1, 0.
void CollectAll(const GameObject& root, std::vector<const GameObject*>& out,
                std::vector<int>& parentIndex, int parent) {
    int me = static_cast<int>(out.size());
    out.push_back(&root);
    parentIndex.push_back(parent);
    for (Transform* child : root.GetTransform().Children())
        CollectAll(child->GetGameObject(), out, parentIndex, me);
}
}  // namespace

GameObject* Scene::CopyTree(const GameObject& original, Transform* parent) {
    return CopyTrees({&original}, parent).front();
}

// Copies several trees as one: every copy of every tree gets its id before
// any copy is made, so references between the trees (a scene's managers
// pointing at its interface, say) point into the copies too, not back at the
// template.
std::vector<GameObject*> Scene::CopyTrees(const std::vector<const GameObject*>& originals,
                                          Transform* parent) {
    std::vector<const GameObject*> sources;
    std::vector<int> parents;
    std::vector<size_t> rootIndex;
    for (const GameObject* o : originals) {
        // Trees are laid end to end: originals of 3 and 2 objects start at 0 and 3.
        rootIndex.push_back(sources.size());
        CollectAll(*o, sources, parents, -1);
    }

    CloneMap map;
    for (const GameObject* src : sources) {
        // Objects and components both get an entry, as a Ref field may name either.
        map.Add(src->Id(), ObjectRegistry::Reserve());
        for (auto& c : src->m_Components)
            map.Add(c->Id(), ObjectRegistry::Reserve());
    }

    std::vector<GameObject*> copies;
    copies.reserve(sources.size());
    {
        // Ref's copy constructor looks up the active map, so the scope has to cover the copying of
        // components. It closes before any handler runs; otherwise a handler that copied a Ref to
        // the original would get one to the copy.
        CloneMap::Scope scope(map);
        for (const GameObject* src : sources) {
            std::unique_ptr<GameObject> go(new GameObject(*src, *this));
            for (size_t i = 0; i < src->m_Components.size(); ++i) {
                const Component& sc = *src->m_Components[i];
                std::unique_ptr<Component> cc;
                // Component 0 is the Transform. It is copied directly because the object's
                // m_Transform must be set before Adopt links it.
                if (i == 0) {
                    auto t = std::make_unique<Transform>(static_cast<const Transform&>(sc));
                    go->m_Transform = t.get();
                    cc = std::move(t);
                } else if (sc.m_Type && sc.m_Type->copier) {
                    cc = sc.m_Type->copier->Copy(sc);
                } else if (sc.m_Type && sc.m_Type->clone) {
                    cc = sc.m_Type->clone(sc);
                } else {
                    Log::Error(
                        "Instantiate: component '{}' on '{}' can't be copied (it has no "
                        "copy constructor) and was left out of the copy",
                        sc.m_Type ? sc.m_Type->name : "?", src->m_Name);
                    // No component will take the id reserved for this one, so it is given back.
                    ObjectRegistry::Release(map.Map(sc.Id()));
                    continue;
                }
                cc->m_GameObject = go.get();
                cc->m_Type = sc.m_Type;
                go->m_Components.push_back(std::move(cc));
            }
            copies.push_back(go.get());
            size_t idx = copies.size() - 1;
            // Each source yields exactly one copy, even when a component is left out, so
            // parents[idx] is valid for copies too. A parent comes before its children and is
            // therefore already adopted.
            Transform* p = parents[idx] < 0 ? parent : copies[parents[idx]]->m_Transform;
            Adopt(std::move(go), p);
        }
    }

    // Works top down, so a parent's state is final before its children read it. An object that is
    // on itself but sits below one that is off ends up inactive.
    for (size_t i = 0; i < copies.size(); ++i) {
        GameObject* go = copies[i];
        bool parentActive = parents[i] < 0
                                ? (parent ? parent->GetGameObject().m_ActiveInHierarchy : true)
                                : copies[parents[i]]->m_ActiveInHierarchy;
        go->m_ActiveInHierarchy = go->m_ActiveSelf && parentActive;
    }
    std::vector<GameObject*> roots;
    for (size_t i : rootIndex)
        roots.push_back(copies[i]);
    return roots;
}

// Gives the copy the original's world placement. The original may sit below a parent of its own,
// so its local values alone would not put the copy in the same place.
void Scene::PlaceCopy(GameObject& copy, const GameObject& original, Transform* parent,
                      bool worldPositionStays) {
    if (parent && !worldPositionStays) return;  // keeps the original's local placement
    Transform& rt = *copy.m_Transform;
    const Transform& ot = original.GetTransform();
    rt.SetPosition(ot.Position());
    rt.SetRotation(ot.Rotation());
    Vector3 ws = ot.LossyScale();
    Vector3 ps = parent ? parent->LossyScale() : Vector3(1);
    // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of 2
    // becomes a local 3. An axis where the parent's scale is 0 gets 0 instead of a division by
    // zero.
    rt.SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0,
                             ps.z != 0 ? ws.z / ps.z : 0));
}

// Gathers the active objects of all roots into one list before running anything, which is what
// makes every tree's create handlers come before the first enable handler.
void Scene::ActivateCopies(const std::vector<GameObject*>& roots) {
    if (!m_Live) return;
    ScratchList scratch(*this);
    std::vector<Ref<GameObject>>& active = scratch.list;
    for (GameObject* root : roots)
        if (root->m_ActiveInHierarchy) Collect(*root, active, true);
    if (!active.empty()) RunCreateAndEnable(active);
}

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent,
                               bool worldPositionStays) {
    GameObject* root = CopyTree(original, parent);
    PlaceCopy(*root, original, parent, worldPositionStays);
    // A handler may destroy the copy, and its memory may be gone once ActivateCopies returns. The
    // Ref then yields null where the raw pointer would dangle.
    Ref<GameObject> keep(root);
    ActivateCopies({root});
    return keep.Get();
}

// Position and rotation are world values, even under a parent. The local scale stays as copied.
GameObject* Scene::Instantiate(const GameObject& original, const Vector3& position,
                               const Quaternion& rotation, Transform* parent) {
    // Placed before its handlers run, as they may read where they are.
    GameObject* root = CopyTree(original, parent);
    root->m_Transform->SetPosition(position);
    root->m_Transform->SetRotation(rotation);
    Ref<GameObject> keep(root);
    ActivateCopies({root});
    return keep.Get();
}

// Null entries are skipped and copies destroyed by their own handlers are dropped, so the result
// can be shorter than the input and its indices need not match.
std::vector<GameObject*> Scene::InstantiateAll(const std::vector<const GameObject*>& originals) {
    std::vector<const GameObject*> present;
    for (const GameObject* o : originals)
        if (o) present.push_back(o);
    if (present.empty()) return {};
    std::vector<GameObject*> roots = CopyTrees(present, nullptr);
    for (size_t i = 0; i < roots.size(); ++i)
        PlaceCopy(*roots[i], *present[i], nullptr, true);
    std::vector<Ref<GameObject>> keep(roots.begin(), roots.end());
    ActivateCopies(roots);
    std::vector<GameObject*> alive;
    for (auto& r : keep)
        if (r) alive.push_back(r.Get());
    return alive;
}

// ---------------------------------------------------------------- activation

Scene::ScratchList::ScratchList(Scene& scene)
    : list([&]() -> std::vector<Ref<GameObject>>& {
          // The pool grows only when nesting gets deeper than before. Each list is held by
          // pointer, so an outer pass's reference stays valid when a nested one makes m_Scratch
          // reallocate.
          if (scene.m_ScratchDepth == scene.m_Scratch.size())
              scene.m_Scratch.push_back(std::make_unique<std::vector<Ref<GameObject>>>());
          // The outermost pass takes list 0 and raises the depth to 1; an activation made by one
          // of its handlers then takes list 1.
          return *scene.m_Scratch[scene.m_ScratchDepth++];
      }()),
      m_Scene(scene) {}

Scene::ScratchList::~ScratchList() {
    list.clear();
    --m_Scene.m_ScratchDepth;
}

// Applies a changed active state to root and to the descendants that follow it. Callers have
// already found that the state of root really changes.
void Scene::ApplyActivation(GameObject& root, bool active) {
    ScratchList scratch(*this);
    std::vector<Ref<GameObject>>& changed = scratch.list;
    Collect(root, changed, true);
    // All flags are set before the first handler runs, so a handler sees the whole tree in its new
    // state.
    for (auto& r : changed)
        r->m_ActiveInHierarchy = active;
    if (!m_Live) return;
    if (active) {
        RunCreateAndEnable(changed);
        return;
    }
    // Holds back freeing, so go and its components stay readable even if a handler destroys them.
    ++m_PassDepth;
    for (auto& r : changed) {
        GameObject* go = r.Get();
        if (!go || go->m_ActiveInHierarchy) continue;  // re-activated by a handler
        // Walked by index because a handler may add components and make the vector reallocate.
        for (size_t i = 0; i < go->m_Components.size(); ++i) {
            Component& c = *go->m_Components[i];
            if (c.m_EnableCalled) DisableComponent(c);
            StopTimedWork(c);
        }
    }
    --m_PassDepth;
    FinishDeferredFrees();
}

// Brings a list of objects to life in two sweeps. Entries are looked up again in each sweep,
// because handlers may destroy or switch off objects further down the list.
void Scene::RunCreateAndEnable(const std::vector<Ref<GameObject>>& objects) {
    ++m_PassDepth;
    // All creation handlers first, then all enable handlers, so that every
    // component is registered before anyone subscribes to anyone.
    for (auto& r : objects) {
        GameObject* go = r.Get();
        if (!go || !go->m_ActiveInHierarchy) continue;
        for (size_t i = 0; i < go->m_Components.size(); ++i) {
            Component& c = *go->m_Components[i];
            // OnCreate runs once per component; an object that is switched off and on again gets
            // only its enable handlers. The flag is set before the call so that a nested
            // activation can't run it twice.
            if (c.m_Created || c.m_Destroying) continue;
            c.m_Created = true;
            c.OnCreate();
            if (!r) break;  // destroyed by the handler
        }
    }
    for (auto& r : objects) {
        GameObject* go = r.Get();
        if (!go || !go->m_ActiveInHierarchy || go->m_PendingDestroy) continue;
        for (size_t i = 0; i < go->m_Components.size(); ++i) {
            Component& c = *go->m_Components[i];
            // m_EnableCalled skips components that a handler already enabled through a nested
            // activation or SetComponentEnabled.
            if (c.m_Created && c.m_Enabled && !c.m_EnableCalled && !c.m_Destroying &&
                !c.m_PendingDestroy)
                EnableComponent(c);
            // The object was destroyed or switched off by the handler, so its remaining components
            // must not be enabled.
            if (!r || !go->m_ActiveInHierarchy) break;
        }
    }
    --m_PassDepth;
    FinishDeferredFrees();
}

// On an inactive object nothing happens yet; RunCreateAndEnable creates the component when the
// object is activated.
void Scene::OnComponentAdded(Component& c) {
    GameObject& go = *c.m_GameObject;
    if (!m_Live || !go.m_ActiveInHierarchy) return;
    Ref<Component> self(&c);
    c.m_Created = true;
    c.OnCreate();
    // self has to be tested first. No pass is held open here, so OnCreate may have destroyed and
    // freed c, and then neither c nor go can be read.
    if (self && c.m_Enabled && go.m_ActiveInHierarchy && !go.m_PendingDestroy &&
        !c.m_EnableCalled && !c.m_Destroying)
        EnableComponent(c);
}

// The wish is recorded even when no handler can run. On an inactive object, RunCreateAndEnable
// reads m_Enabled later and acts on it then.
void Scene::SetComponentEnabled(Component& c, bool enabled) {
    if (c.m_Enabled == enabled) return;
    c.m_Enabled = enabled;
    if (!m_Live || !c.m_Created || !c.m_GameObject->m_ActiveInHierarchy || c.m_Destroying) return;
    if (enabled && !c.m_EnableCalled)
        EnableComponent(c);
    else if (!enabled && c.m_EnableCalled)
        DisableComponent(c);
}

void Scene::EnableComponent(Component& c) {
    // Set before OnEnable, so a handler that switches its own component off gets the matching
    // OnDisable.
    c.m_EnableCalled = true;
    // The Transform takes part in neither the steps nor the start queue.
    if (&c != c.m_GameObject->m_Transform) {
        AddToSteps(c);
        // Switching a component on, off and on again before RunStarts leaves a single queue entry.
        if (!c.m_Started && !c.m_StartQueued) {
            c.m_StartQueued = true;
            m_StartQueue.push_back(&c);
        }
    }
    c.OnEnable();
}

// A waiting start entry is left in the queue; RunStarts drops it because m_EnableCalled is false.
void Scene::DisableComponent(Component& c) {
    c.m_EnableCalled = false;
    RemoveFromSteps(c);
    c.OnDisable();
}

// Called when an object is deactivated and on destruction, but not by SetComponentEnabled:
// switching off just one component leaves its routines alone.
void Scene::StopTimedWork(Component& c) {
    if (m_Routines) m_Routines->StopAllFor(c);
}

// ---------------------------------------------------------------- per-step lists

void Scene::AddToSteps(Component& c) {
    for (int s = 0; s < Component::kStepCount; ++s) {
        // A slot of -1 means not listed. A component joins a step unless it opted out, is already
        // in, or its type says it doesn't use that step; with no type information it joins.
        if (c.m_SkipStep[s] || c.m_Slot[s] >= 0 || (c.m_Type && !c.m_Type->steps[s])) continue;
        c.m_Slot[s] = static_cast<int32_t>(m_Steps[s].items.size());
        m_Steps[s].items.push_back(&c);
    }
}

void Scene::RemoveFromSteps(Component& c) {
    for (int s = 0; s < Component::kStepCount; ++s) {
        if (c.m_Slot[s] < 0) continue;
        // Nulled, not erased, so a pass walking this list keeps its indices.
        m_Steps[s].items[static_cast<size_t>(c.m_Slot[s])] = nullptr;
        m_Steps[s].dirty = true;
        c.m_Slot[s] = -1;
    }
}

// Takes the component out of one step and keeps it out: AddToSteps checks the flag when the
// component is enabled again.
void Scene::SkipStep(Component& c, int step) {
    c.m_SkipStep[step] = true;
    if (c.m_Slot[step] < 0) return;
    m_Steps[step].items[static_cast<size_t>(c.m_Slot[step])] = nullptr;
    m_Steps[step].dirty = true;
    c.m_Slot[step] = -1;
}

// Closes the gaps and keeps the order, rewriting each moved component's slot: in A, null, B the
// slot of B goes from 2 to 1. It must not run while a pass walks the list.
void Scene::Compact(int step) {
    StepList& list = m_Steps[step];
    size_t w = 0;
    for (size_t r = 0; r < list.items.size(); ++r) {
        Component* c = list.items[r];
        if (!c) continue;
        c->m_Slot[step] = static_cast<int32_t>(w);
        list.items[w++] = c;
    }
    list.items.resize(w);
    list.dirty = false;
}

void Scene::RunStep(int step) {
    ++m_PassDepth;
    StepList& list = m_Steps[step];
    // Components enabled during the pass are appended and wait for the next one.
    size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list.items[i];
        // Null means removed since the last compaction. A component enabled but not yet started
        // keeps its place and is passed over.
        if (!c || !c->m_Started) continue;
        switch (step) {
            case Component::kFixed:
                c->OnFixedUpdate();
                break;
            case Component::kUpdate:
                c->OnUpdate();
                break;
            default:
                c->OnLateUpdate();
                break;
        }
    }
    --m_PassDepth;
    // Inside another pass the list just stays dirty, and a later outermost run of this step
    // compacts it.
    if (m_PassDepth == 0 && list.dirty) Compact(step);
    FinishDeferredFrees();
}

void Scene::RunStarts() {
    // Start handlers may enable further components; those start in this call too.
    while (!m_StartQueue.empty()) {
        std::vector<Ref<Component>> batch;
        // The queue is emptied into batch first, so handlers can queue more without disturbing
        // this walk.
        batch.swap(m_StartQueue);
        ++m_PassDepth;
        for (auto& r : batch) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared before the checks, so a component that was switched off while waiting can be
            // queued again when it is next enabled.
            c->m_StartQueued = false;
            if (!c->m_EnableCalled || c->m_Started) continue;
            c->m_Started = true;
            c->OnStart();
        }
        --m_PassDepth;
        FinishDeferredFrees();
        // Keep the capacity for the next frame if nothing new was queued.
        if (m_StartQueue.empty()) {
            batch.clear();
            m_StartQueue.swap(batch);
        }
    }
}

void Scene::RunFixedUpdate() {
    RunStep(Component::kFixed);
}
void Scene::RunUpdate() {
    RunStep(Component::kUpdate);
}
void Scene::RunLateUpdate() {
    RunStep(Component::kLate);
}

void Scene::ApplicationQuit() {
    if (!m_Live) return;
    // Snapshot of all created components, switched off ones included. Each is looked up just
    // before its call, so one destroyed by an earlier handler is skipped.
    std::vector<Ref<Component>> all;
    for (Transform* root : m_Roots) {
        std::vector<Ref<GameObject>> objs;
        Collect(root->GetGameObject(), objs, false);
        for (auto& o : objs)
            for (auto& c : o->m_Components)
                if (c->m_Created) all.push_back(c.get());
    }
    for (auto& r : all)
        if (Component* c = r.Get()) c->OnApplicationQuit();
}

// Returns the first match in root order, depth first. Each root's whole tree is listed before
// names are compared, so the cost grows with the size of the scene.
GameObject* Scene::FindObject(std::string_view name) const {
    std::vector<Ref<GameObject>> objs;
    for (Transform* root : m_Roots) {
        objs.clear();
        Collect(root->GetGameObject(), objs, false);
        for (auto& o : objs)
            if (o->m_ActiveInHierarchy && o->m_Name == name) return o.Get();
    }
    return nullptr;
}

// ---------------------------------------------------------------- hierarchy

void Scene::Reparent(Transform& child, Transform* newParent) {
    // SetParent has already ruled out cycles and an unchanged parent. The child becomes the last
    // sibling in its new list.
    auto& oldList = child.m_Parent ? child.m_Parent->m_Children : m_Roots;
    oldList.erase(std::remove(oldList.begin(), oldList.end(), &child), oldList.end());
    child.m_Parent = newParent;
    (newParent ? newParent->m_Children : m_Roots).push_back(&child);
    // Handlers run by the activation change below may read where it is.
    child.Changed();

    GameObject& go = child.GetGameObject();
    bool parentActive = newParent ? newParent->GetGameObject().m_ActiveInHierarchy : true;
    bool nowActive = go.m_ActiveSelf && parentActive;
    // Handlers run only if the move changes the result: an object that is on and moves below an
    // inactive parent is switched off, while one that is off itself stays as it was.
    if (nowActive != go.m_ActiveInHierarchy) ApplyActivation(go, nowActive);
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(GameObject* object) {
    if (!object || object->m_PendingDestroy || object->m_Destroying) return;
    // Makes repeated requests queue the object once. The queue holds a Ref, so an object destroyed
    // at once before the flush is simply skipped there.
    object->m_PendingDestroy = true;
    m_DestroyQueue.push_back(object);
}

void Scene::Destroy(Component* component) {
    if (!component || component->m_PendingDestroy || component->m_Destroying) return;
    if (component == component->m_GameObject->m_Transform) {
        Log::Error(
            "Destroy: a Transform can't be removed from '{}'; destroy the GameObject instead",
            component->Name());
        return;
    }
    component->m_PendingDestroy = true;
    m_ComponentDestroyQueue.push_back(component);
}

// Components go before objects. A component queued while the objects are being destroyed waits for
// the next call.
void Scene::FlushDestroyed() {
    // Destroy handlers may destroy more; the queues are walked by index.
    for (size_t i = 0; i < m_ComponentDestroyQueue.size(); ++i)
        if (Component* c = m_ComponentDestroyQueue[i].Get()) DestroyImmediate(c);
    m_ComponentDestroyQueue.clear();
    for (size_t i = 0; i < m_DestroyQueue.size(); ++i)
        if (GameObject* go = m_DestroyQueue[i].Get()) DestroyImmediate(go);
    m_DestroyQueue.clear();
}

void Scene::DestroyImmediate(GameObject* object) {
    if (!object || object->m_Destroying) return;
    DestroyTree(*object);
}

// Handlers run first, ids are dropped next, and memory goes last. The raw pointers stay usable
// throughout because the raised m_PassDepth holds back freeing.
void Scene::DestroyTree(GameObject& root) {
    std::vector<Ref<GameObject>> tree;
    Collect(root, tree, false);
    std::vector<GameObject*> raw;
    raw.reserve(tree.size());
    for (auto& r : tree) {
        // The whole tree is marked before any handler runs, so a handler that destroys an object
        // inside it has no effect.
        r->m_Destroying = true;
        raw.push_back(r.Get());
    }

    ++m_PassDepth;
    if (m_Live) {
        // Every component is disabled before the first OnDestroy runs.
        for (GameObject* go : raw) {
            for (size_t i = 0; i < go->m_Components.size(); ++i) {
                Component& c = *go->m_Components[i];
                if (c.m_EnableCalled) DisableComponent(c);
                StopTimedWork(c);
            }
        }
        for (GameObject* go : raw) {
            for (size_t i = 0; i < go->m_Components.size(); ++i) {
                Component& c = *go->m_Components[i];
                if (c.m_Destroying) continue;
                c.m_Destroying = true;
                if (c.m_Created) c.OnDestroy();
            }
        }
    }
    // Ids are dropped only after all handlers, which can therefore still reach the rest of the
    // tree through a Ref. From here on those read as null.
    for (GameObject* go : raw) {
        go->m_ActiveInHierarchy = false;
        for (auto& c : go->m_Components) {
            c->m_Destroying = true;
            RemoveFromSteps(*c);
            c->InvalidateId();
        }
        go->InvalidateId();
    }
    // Only the root is unlinked; links further down go away with their objects.
    Transform& rt = *root.m_Transform;
    auto& list = rt.m_Parent ? rt.m_Parent->m_Children : m_Roots;
    list.erase(std::remove(list.begin(), list.end(), &rt), list.end());
    rt.m_Parent = nullptr;
    --m_PassDepth;

    for (GameObject* go : raw)
        m_DeferredFrees.push_back(go);
    FinishDeferredFrees();
}

void Scene::DestroyImmediate(Component* component) {
    if (!component || component->m_Destroying) return;
    if (component == component->m_GameObject->m_Transform) {
        Log::Error(
            "Destroy: a Transform can't be removed from '{}'; destroy the GameObject instead",
            component->Name());
        return;
    }
    Component& c = *component;
    c.m_Destroying = true;
    ++m_PassDepth;
    if (m_Live) {
        if (c.m_EnableCalled) DisableComponent(c);
        StopTimedWork(c);
        if (c.m_Created) c.OnDestroy();
    }
    RemoveFromSteps(c);
    c.InvalidateId();
    --m_PassDepth;
    // Kept as a raw pointer, because with its id gone a Ref would already read null.
    m_DeferredComponentFrees.push_back(&c);
    FinishDeferredFrees();
}

void Scene::FinishDeferredFrees() {
    if (m_PassDepth != 0) return;
    // Both lists are swapped out before they are walked. Anything added while this round frees
    // things lands in the emptied lists and is taken by the next round.
    while (!m_DeferredComponentFrees.empty() || !m_DeferredFrees.empty()) {
        std::vector<Component*> comps;
        comps.swap(m_DeferredComponentFrees);
        // Components go before objects because finding the owner needs the owner still in memory.
        for (Component* c : comps) {
            GameObject* go = c->m_GameObject;
            if (go->m_Destroying) continue;  // freed with its object
            auto& v = go->m_Components;
            v.erase(
                std::remove_if(v.begin(), v.end(),
                               [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                v.end());
        }
        std::vector<GameObject*> objs;
        objs.swap(m_DeferredFrees);
        for (GameObject* go : objs)
            Free(*go);
    }
}

// Fills the hole with the last object so that removal takes constant time: with 4 objects, freeing
// slot 1 moves the object from slot 3 there. The order of m_Objects is therefore not scene order.
void Scene::Free(GameObject& object) {
    size_t idx = object.m_SceneIndex;
    assert(idx < m_Objects.size() && m_Objects[idx].get() == &object);
    // Moved out first, so the object is destroyed at the end of the function, when m_Objects is
    // consistent again.
    std::unique_ptr<GameObject> doomed = std::move(m_Objects[idx]);
    if (idx != m_Objects.size() - 1) {
        m_Objects[idx] = std::move(m_Objects.back());
        m_Objects[idx]->m_SceneIndex = idx;
    }
    m_Objects.pop_back();
    // Children of a freed object are freed on their own; unlink to be safe.
    doomed->m_Transform->m_Children.clear();
}

void Scene::UnloadScene() {
    // Collected first because destroying a root changes m_Roots. Only the root's own flag counts;
    // a marked child goes with its root.
    std::vector<Ref<GameObject>> doomed;
    for (Transform* root : m_Roots)
        if (!root->GetGameObject().m_SurvivesSceneLoad) doomed.push_back(&root->GetGameObject());
    for (auto& r : doomed)
        if (GameObject* go = r.Get()) DestroyImmediate(go);
}

void Scene::Clear() {
    // Roots are read afresh each time, so one created by a destroy handler goes too. Objects
    // marked to survive scene loads are not spared.
    while (!m_Roots.empty())
        DestroyImmediate(&m_Roots.back()->GetGameObject());
    m_DestroyQueue.clear();
    m_ComponentDestroyQueue.clear();
    m_StartQueue.clear();
}

}  // namespace engine
