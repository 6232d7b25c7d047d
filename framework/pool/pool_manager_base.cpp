#include "framework/pool/pool_manager_base.h"

#include <algorithm>

#include "framework/extensions/extension_methods.h"
#include "framework/game_manager/game_manager_base.h"
#include "framework/pool/pool_manager.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"

namespace QuillfenSDK {

namespace {

using ObjectRefs = std::vector<engine::Ref<engine::GameObject>>;

// Where the object stands in the list: the hint when it is right, else found
// by a search; -1 when it is not there.
int32_t Locate(const ObjectRefs& list, const engine::GameObject& go, int32_t hint) {
    if (hint >= 0 && size_t(hint) < list.size() && list[size_t(hint)].Get() == &go) return hint;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Get() == &go; });
    return it == list.end() ? -1 : int32_t(it - list.begin());
}

// Names are set only when they change: a pooled object keeps "Bullet Pool "
// through every hand-out and return without a new string.
void NameParked(engine::GameObject& go, ePoolType type) {
    static constexpr std::string_view kSuffix = " Pool ";
    std::string_view type_name = PoolTypeName(type);
    const std::string& now = go.Name();
    if (!type_name.empty() && now.size() == type_name.size() + kSuffix.size() &&
        now.starts_with(type_name) && now.ends_with(kSuffix))
        return;
    go.SetName(ToString(type) + std::string(kSuffix));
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
    m_Holes.clear();
    ActiveObjects.Clear();
    AvailableObjects.Clear();
    PoolHolderType.Clear();
    m_Index.Clear();
}

PoolManagerBase::Slot& PoolManagerBase::Index::At(engine::ObjectId id) {
    if (id.index >= m_Slots.size()) m_Slots.resize(size_t(id.index) + 1);
    Slot& slot = m_Slots[id.index];
    if (!(slot.id == id)) slot = Slot{id};
    return slot;
}

void PoolManagerBase::Reindex() {
    m_Index.Clear();
    for (auto& [type, list] : ActiveObjects)
        for (size_t i = 0; i < list.List.size(); ++i)
            if (list.List[i]) m_Index.At(list.List[i].Id()).active = int32_t(i);
    for (auto& [type, list] : AvailableObjects)
        for (size_t i = 0; i < list.List.size(); ++i)
            if (list.List[i]) m_Index.At(list.List[i].Id()).free = int32_t(i);
}

void PoolManagerBase::AddActive(ePoolType type, engine::GameObject& go) {
    ObjectRefs& active = ActiveObjects[type].List;
    active.push_back(&go);
    m_Index.At(go.Id()).active = int32_t(active.size() - 1);
}

// The lent list keeps hand-out order: a returned entry is left empty, and the
// list is closed up once the empty entries are as many as the live ones, so a
// return costs constant time on average whatever the order.
void PoolManagerBase::RemoveActive(ePoolType type, const engine::GameObject& go) {
    ObjectRefs& active = ActiveObjects[type].List;
    Slot& slot = m_Index.At(go.Id());
    int32_t at = Locate(active, go, slot.active);
    slot.active = -1;
    if (at < 0) return;
    active[size_t(at)] = nullptr;
    int32_t& holes = HolesOf(type);
    ++holes;
    while (!active.empty() && active.back().IsNull()) {
        active.pop_back();
        holes = std::max(0, holes - 1);
    }
    if (active.empty()) holes = 0;
    if (size_t(holes) * 2 >= active.size() && holes > 0) CloseUp(type);
}

void PoolManagerBase::CloseUp(ePoolType type) {
    ObjectRefs& active = ActiveObjects[type].List;
    DropDestroyed(active);
    for (size_t i = 0; i < active.size(); ++i)
        m_Index.At(active[i].Id()).active = int32_t(i);
    HolesOf(type) = 0;
}

int32_t& PoolManagerBase::HolesOf(ePoolType type) {
    const size_t at = size_t(std::max(0, int(type)));
    if (at >= m_Holes.size()) m_Holes.resize(at + 1, 0);
    return m_Holes[at];
}

bool PoolManagerBase::IsFree(ePoolType type, const engine::GameObject& go) {
    Slot& slot = m_Index.At(go.Id());
    const ObjectRefs& free = AvailableObjects[type].List;
    if (slot.free >= 0 && size_t(slot.free) < free.size() && free[size_t(slot.free)].Get() == &go)
        return true;
    // Not where the index says: look, in case the list was changed from outside.
    slot.free = Locate(free, go, -1);
    return slot.free >= 0;
}

engine::GameObject* PoolManagerBase::TakeFree(ePoolType type, size_t index) {
    ObjectRefs& free = AvailableObjects[type].List;
    engine::GameObject* go = free[index].Get();
    free.erase(free.begin() + std::ptrdiff_t(index));
    if (go) m_Index.At(go->Id()).free = -1;
    // Those after it moved down by one (only a random pick takes from the middle).
    for (size_t i = index; i < free.size(); ++i)
        if (free[i]) m_Index.At(free[i].Id()).free = int32_t(i);
    return go;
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
    Reindex();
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
    Reindex();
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
    ObjectRefs& free = AvailableObjects[i_type].List;
    if (config->UseList) {
        // A random pick needs every entry to be a live one.
        size_t before = free.size();
        DropDestroyed(free);
        if (free.size() != before) Reindex();
    } else {
        while (!free.empty() && free.back().IsNull())
            free.pop_back();
    }

    engine::GameObject* go = nullptr;
    if (!free.empty()) {
        size_t index =
            config->UseList ? size_t(engine::Random::Range(0, int(free.size()))) : free.size() - 1;
        go = TakeFree(i_type, index);
    } else {
        const std::string name = ToString(i_type);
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
    AddActive(i_type, *go);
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
    if (!ConfigOf(i_Type, "Queue") || !i_Object) return;
    RemoveActive(i_Type, *i_Object);
    if (IsFree(i_Type, *i_Object)) return;
    Park(i_Type, *i_Object);
}

void PoolManagerBase::Park(ePoolType type, engine::GameObject& go) {
    ObjectRefs& free = AvailableObjects[type].List;
    free.push_back(&go);
    m_Index.At(go.Id()).free = int32_t(free.size() - 1);
    engine::Transform& t = go.GetTransform();
    t.SetParent(PoolHolderType[type].Get(), true);
    t.SetPosition({0, 0, 0});
    t.SetRotation(engine::Quaternion(1, 0, 0, 0));
    NameParked(go, type);
    go.SetActive(false);
}

void PoolManagerBase::OnCoreLoop_Reset() {
    // Queue for each lent object, last lent first, without Queue's searches:
    // the whole lent list goes, so a reset stays linear in what was lent.
    // The lent list is taken first: disable handlers that return objects
    // themselves find nothing lent and only park.
    m_Holes.clear();
    for (auto& [type, list] : ActiveObjects) {
        ObjectRefs lent;
        lent.swap(list.List);
        for (size_t i = lent.size(); i-- > 0;) {
            engine::GameObject* go = lent[i].Get();
            if (!go) continue;
            m_Index.At(go->Id()).active = -1;
            if (!IsFree(type, *go)) Park(type, *go);
        }
        lent.clear();
        if (list.List.empty()) list.List.swap(lent);  // the capacity stays for the next level
    }
}

}  // namespace QuillfenSDK
