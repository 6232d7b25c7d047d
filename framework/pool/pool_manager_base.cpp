#include "framework/pool/pool_manager_base.h"

#include <algorithm>
#include <unordered_set>

#include "framework/extensions/extension_methods.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/pool/pool_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace QuillfenSDK {

namespace {

using ObjectRefs = std::vector<engine::Ref<engine::GameObject>>;

bool Holds(const ObjectRefs& list, const engine::GameObject* go) {
    return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.Get() == go; });
}

// Objects destroyed behind the pool's back (say, with a level they were
// parented to) read as null; they are dropped instead of being lent again.
void DropDestroyed(ObjectRefs& list) {
    std::erase_if(list, [](const auto& r) { return r.IsNull(); });
}

}  // namespace

void PoolManagerBase::OnAwakeEvent() {
    Singleton::OnAwakeEvent();
    size_t n = PoolItemsDefinition.Count();
    if (n == 0) {
        ClearLists();
        RebuildLists();
    } else if (!PoolHolder || PoolHolder->ChildCount() != n) {
        Prebake();
    } else {
        ClearLists();
        RebuildLists();
    }
}

void PoolManagerBase::OnStart() {
    Singleton::OnStart();
}

void PoolManagerBase::OnEnable() {
    GameManagerBase::OnLevelReset.Add<&PoolManagerBase::OnCoreLoop_Reset>(this);
}

void PoolManagerBase::OnDisable() {
    Singleton::OnDisable();
    GameManagerBase::OnLevelReset.Remove<&PoolManagerBase::OnCoreLoop_Reset>(this);
}

void PoolManagerBase::ClearLists() {
    ActiveObjects.Clear();
    AvailableObjects.Clear();
    PoolHolderType.Clear();
}

void PoolManagerBase::CreateFromExistingTransforms() {
    ClearLists();
    RebuildLists();
}

void PoolManagerBase::Prebake() {
    engine::Log::Error("Instantiating on Init. Please prebake to save some resources.");
    RemoveTransforms();
    CreateTransforms();
}

void PoolManagerBase::RemoveTransforms() {
    if (engine::Transform* holder = PoolHolder.Get()) {
        // The holder is always made below this object. One set elsewhere in
        // authored data (this object itself, or one above it) is not the
        // pool's to destroy: that would take the managers around it along.
        if (holder != &GetTransform() && holder->IsChildOf(GetTransform())) {
            GetScene().DestroyImmediate(&holder->GetGameObject());
        } else {
            engine::Log::Error(
                "PoolHolder '{}' is not below the pool manager's object; it is left as it is and "
                "a new holder is made",
                holder->Name());
        }
        PoolHolder = nullptr;
    }
    ClearLists();
}

engine::GameObject* PoolManagerBase::MakeCopy(const engine::AssetRef<engine::TemplateAsset>& t,
                                              const engine::Vector3* at) {
    const engine::TemplateAsset* asset = t.Get();
    if (!asset) return nullptr;
    const engine::GameObject* root = asset->Root();
    if (at && root) return asset->Instantiate(GetScene(), *at, root->GetTransform().Rotation());
    return asset->Instantiate(GetScene());
}

void PoolManagerBase::CreateTransforms() {
    engine::Scene& scene = GetScene();
    engine::GameObject* holder = scene.CreateObject("Pool Holder", &GetTransform());
    PoolHolder = &holder->GetTransform();
    for (auto& [type, config] : PoolItemsDefinition) {
        const std::string name = ToString(type);
        engine::GameObject* typeHolder = scene.CreateObject(name, &holder->GetTransform());
        PoolHolderType[type] = &typeHolder->GetTransform();
        const std::string missing =
            "Template is Null. Check Pool Manager dictionary " + name + " template.";

        ObjectRefs made;
        auto add = [&](const engine::AssetRef<engine::TemplateAsset>& t, int i) {
            engine::GameObject* copy = MakeCopy(t);
            if (!copy) {
                engine::Log::Write(engine::LogLevel::Error, missing);
                return;
            }
            copy->SetActive(false);
            copy->SetName(name + " Pool " + std::to_string(i));
            copy->GetTransform().SetParent(&typeHolder->GetTransform(), true);
            made.push_back(copy);
        };
        int quantity = config.InitialQuantity;
        if (quantity > PoolConfig::kMaxInitialQuantity) {
            engine::Log::Error("Pool {}: InitialQuantity {} is more than {}; building {}", name,
                               quantity, PoolConfig::kMaxInitialQuantity,
                               PoolConfig::kMaxInitialQuantity);
            quantity = PoolConfig::kMaxInitialQuantity;
        }
        for (int i = 0; i < quantity; ++i) {
            if (config.UseList) {
                for (const auto& t : config.TemplateList)
                    add(t, i);
            } else {
                add(config.Template, i);
            }
        }
        AvailableObjects[type] = SceneObjectList(std::move(made));
        ActiveObjects[type] = SceneObjectList();
    }
}

void PoolManagerBase::RebuildLists() {
    using QuillfenSDK::Extentions::ExtensionMethods;
    for (auto& [type, config] : PoolItemsDefinition) {
        engine::Transform* typeHolder =
            ExtensionMethods::FindDeepChild(&GetTransform(), ToString(type));
        if (!typeHolder)  // the same error line as the component lookup
            ExtensionMethods::FindDeepChild<engine::GameObject>(&GetTransform(), ToString(type));
        PoolHolderType[type] = typeHolder;
        ObjectRefs free;
        if (typeHolder)
            for (engine::Transform* child : typeHolder->Children())
                if (child != PoolHolder.Get()) free.push_back(&child->GetGameObject());
        AvailableObjects[type] = SceneObjectList(std::move(free));
        ActiveObjects[type] = SceneObjectList();
    }
}

const PoolConfig* PoolManagerBase::ConfigOf(ePoolType type, const char* operation) const {
    const PoolConfig* config = PoolItemsDefinition.Find(type);
    if (!config)
        engine::Log::Error(
            "{}: no pool of type {}; add it to the Pool Manager's "
            "PoolItemsDefinition",
            operation, ToString(type));
    return config;
}

engine::GameObject* PoolManagerBase::DequeueObject(ePoolType i_type,
                                                   const engine::Vector3* i_Position) {
    const PoolConfig* config = ConfigOf(i_type, "Dequeue");
    if (!config) return nullptr;
    const std::string name = ToString(i_type);
    ObjectRefs& free = AvailableObjects[i_type].List;
    DropDestroyed(free);

    engine::GameObject* go = nullptr;
    if (!free.empty()) {
        size_t index =
            config->UseList ? size_t(engine::Random::Range(0, int(free.size()))) : free.size() - 1;
        go = free[index].Get();
        free.erase(free.begin() + std::ptrdiff_t(index));
    } else {
        // The pool grows by one.
        if (config->UseList) {
            const auto& list = config->TemplateList;
            if (!list.empty())
                go = MakeCopy(list[size_t(engine::Random::Range(0, int(list.size())))], i_Position);
            if (!go) {
                engine::Log::Write(engine::LogLevel::Error,
                                   "Template List value is Null. Check Pool Manager dictionary -" +
                                       name + " entry.");
                return nullptr;
            }
        } else {
            go = MakeCopy(config->Template, i_Position);
            if (!go) {
                engine::Log::Write(
                    engine::LogLevel::Error,
                    "Template is Null. Check Pool Manager dictionary -" + name + " entry.");
                return nullptr;
            }
        }
        go->SetName(name + " Pool ");
        go->GetTransform().SetParent(PoolHolderType[i_type].Get(), true);
    }
    ActiveObjects[i_type].List.push_back(go);
    return go;
}

engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type) {
    engine::GameObject* go = DequeueObject(i_type, nullptr);
    if (go) go->SetActive(true);
    return go;
}

engine::GameObject* PoolManagerBase::Dequeue(ePoolType i_type, const engine::Vector3& i_Position) {
    engine::GameObject* go = DequeueObject(i_type, &i_Position);
    if (!go) return nullptr;
    // Placed first, so that its enable handler already sees where it is.
    go->GetTransform().SetPosition(i_Position);
    go->SetActive(true);
    return go;
}

void PoolManagerBase::Queue(ePoolType i_Type, engine::GameObject* i_Object) {
    if (!ConfigOf(i_Type, "Queue")) return;
    ObjectRefs& active = ActiveObjects[i_Type].List;
    std::erase_if(active, [i_Object](const auto& r) { return r.Get() == i_Object || r.IsNull(); });
    if (!i_Object) return;
    if (Holds(AvailableObjects[i_Type].List, i_Object)) return;
    Park(i_Type, *i_Object);
}

void PoolManagerBase::Park(ePoolType type, engine::GameObject& go) {
    AvailableObjects[type].List.push_back(&go);
    engine::Transform& t = go.GetTransform();
    t.SetParent(PoolHolderType[type].Get(), true);
    t.SetPosition({0, 0, 0});
    t.SetRotation(engine::Quaternion(1, 0, 0, 0));
    go.SetName(ToString(type) + " Pool ");
    go.SetActive(false);
}

void PoolManagerBase::OnCoreLoop_Reset() {
    // Queue for each lent object, last lent first, without Queue's searches:
    // the whole lent list goes, so a reset stays linear in what was lent.
    for (auto& [type, list] : ActiveObjects) {
        ObjectRefs lent;
        lent.swap(list.List);
        std::unordered_set<engine::ObjectId> free;
        for (const auto& r : AvailableObjects[type].List)
            free.insert(r.Id());
        for (size_t i = lent.size(); i-- > 0;) {
            engine::GameObject* go = lent[i].Get();
            if (go && free.insert(lent[i].Id()).second) Park(type, *go);
        }
    }
}

}  // namespace QuillfenSDK
