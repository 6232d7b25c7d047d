#pragma once
// PoolManagerBase: objects made often and briefly (bullets, coins, popup
// texts, trajectory dots) are lent from here instead of being made and
// destroyed. A pool never runs dry (an empty one makes one more copy) and
// never shrinks; everything lent comes back at each level reset.
//
// Every pooled object lives below its type's holder ("Pool Holder/Bullet"),
// free or lent; free objects are inactive and parked at the origin.

#include <cstdint>
#include <vector>

#include "framework/pool/pool_config.h"
#include "framework/singletons/singleton.h"
#include "platform/math/math.h"

namespace QuillfenSDK {

class PoolManager;

class PoolManagerBase : public Singleton<PoolManager> {
  public:
    // Set in authored data: which pools exist and how they are filled.
    DictionaryPoolTypeListPoolConfig PoolItemsDefinition;
    // Objects lent, in hand-out order; a returned one may leave an empty
    // entry until the list is closed up.
    DictionaryPoolTypeListSceneObject ActiveObjects;
    DictionaryPoolTypeListSceneObject AvailableObjects;
    // Set in authored data when the pool was built ahead of time.
    engine::Ref<engine::Transform> PoolHolder;
    DictionaryPoolTypeListTransform PoolHolderType;

    void OnAwakeEvent() override;
    void OnStart() override;
    void OnDisable() override;
    void OnEnable() override;
    // Takes back every lent object of every type.
    virtual void OnCoreLoop_Reset();

    // An object of the type, active, where it last was; null when the pool
    // can't make one (the reason is logged).
    engine::GameObject* Dequeue(ePoolType i_type);
    // The same, moved to a world position before it is activated.
    engine::GameObject* Dequeue(ePoolType i_type, const engine::Vector3& i_Position);
    // Takes an object back (also one this pool never lent).
    void Queue(ePoolType i_Type, engine::GameObject* i_Object);

    // Building, also used by the authoring tools.
    void Prebake();
    void CreateFromExistingTransforms();
    void RemoveTransforms();
    void CreateTransforms();
    void ClearLists();
    void RebuildLists();

  protected:
    PoolManagerBase() = default;
    PoolManagerBase(const PoolManagerBase&) = default;

  private:
    // With i_Position, a copy made because the free list is empty is made
    // there, so that its enable handler (which runs as it is made when its
    // template is active) already sees where it is handed out.
    engine::GameObject* DequeueObject(ePoolType i_type, const engine::Vector3* i_Position);
    // Files an object as free: below its holder, at the origin, inactive.
    void Park(ePoolType type, engine::GameObject& go);
    const PoolConfig* ConfigOf(ePoolType type, const char* operation) const;
    // A copy of the template at its own placement, or at the world position
    // given (keeping the template's rotation).
    engine::GameObject* MakeCopy(const engine::AssetRef<engine::TemplateAsset>& t,
                                 const engine::Vector3* at = nullptr);

    // Where each pooled object stands in its type's lists, by object id, so
    // that a return finds it without a search. An entry is a hint checked
    // against the list before it is used; one that does not match (the
    // lists were changed from outside) falls back to a search.
    struct Slot {
        engine::ObjectId id;
        int32_t active = -1;  // index in ActiveObjects[type].List
        int32_t free = -1;    // index in AvailableObjects[type].List
    };
    class Index {
      public:
        Index() = default;
        // A copy of the pool manager builds its own lists.
        Index(const Index&) {}
        Index& operator=(const Index&) { return *this; }
        Slot& At(engine::ObjectId id);
        void Clear() { m_Slots.clear(); }

      private:
        std::vector<Slot> m_Slots;
    };
    void Reindex();
    void AddActive(ePoolType type, engine::GameObject& go);
    void RemoveActive(ePoolType type, const engine::GameObject& go);
    // Drops the empty entries of a type's lent list, keeping the order.
    void CloseUp(ePoolType type);
    int32_t& HolesOf(ePoolType type);
    bool IsFree(ePoolType type, const engine::GameObject& go);
    engine::GameObject* TakeFree(ePoolType type, size_t index);

    Index m_Index;
    // Empty entries in each type's lent list, by type; run-time state only.
    std::vector<int32_t> m_Holes;
};

}  // namespace QuillfenSDK
