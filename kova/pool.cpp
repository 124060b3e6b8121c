/*
 * Hands out copies of templates and takes them back for reuse. prefabMap leads from a copy to its
 * template's handle, and poolDictionary from that handle to the idle copies; Instantiate takes one
 * from there or makes a new one, and Destroy puts it back. The alive flag on PooledItem tells a
 * copy in use from an idle one. The maps are static, so callers share one set of pools.
 */
#include "kova/pool.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace KOVA {

Pool::FreeList& Pool::FreeListOf(engine::Handle original) {
    // Leaves an existing list untouched, so poolCount rises once per distinct template.
    auto [it, added] = poolDictionary.try_emplace(original);
    if (added) poolCount += 1;
    return it->second;
}

void Pool::EnsurePoolMainHierarchyExists() {
    // The reference empties when the keeper is destroyed, and the next call then finds or makes
    // one again.
    if (UnmanagedPooledObjectParent) return;
    engine::GameObject* keeper = engine::World::Current().Find("PoolKeeper");
    if (!keeper) keeper = &engine::CreateGameObject("PoolKeeper");
    UnmanagedPooledObjectParent = &keeper->transform();
}

void Pool::CleanPool(FreeList& currentPool) {
    // Runs backwards because erase shifts the later entries down; going forwards would skip the
    // entry after each erased one.
    for (std::size_t i = currentPool.size(); i-- > 0;)
        if (!currentPool[i])
            currentPool.erase(currentPool.begin() + static_cast<std::ptrdiff_t>(i));
}

engine::GameObject& Pool::Instantiate(engine::GameObject& original, engine::Transform* parent) {
    return Instantiate(original, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0), parent);
}

engine::GameObject& Pool::Instantiate(engine::GameObject& original, const engine::Vector3& position,
                                      const engine::Quaternion& rotation,
                                      engine::Transform* parent) {
    const engine::Handle key = original.handle();
    FreeListOf(key);
    EnsurePoolMainHierarchyExists();
    FreeList& freeList = poolDictionary[key];
    // Drops destroyed copies first, so that back() below yields a live object.
    CleanPool(freeList);
    if (!parent) parent = UnmanagedPooledObjectParent.get();

    engine::GameObject* copy = nullptr;
    if (!freeList.empty()) {
        copy = freeList.back().get();
        freeList.pop_back();
        PooledItem* item = copy->GetComponent<PooledItem>();
        if (!item) item = &copy->AddComponent<PooledItem>();
        // An idle copy should have its flag cleared; a set one is logged, and the copy is handed
        // out all the same.
        if (item->alive) engine::Log::Error("Pool Error On - " + copy->name());
        item->alive = true;
        item->useCount += 1;
        copy->SetActive(true);
    } else {
        copy = &engine::Instantiate(original, position, rotation);
        PooledItem* item = copy->GetComponent<PooledItem>();
        if (!item) item = &copy->AddComponent<PooledItem>();
        item->original = &original;
        item->alive = true;
        item->useCount += 1;
        // Without this entry Destroy would take the copy for a foreign object and really destroy
        // it.
        prefabMap[copy->handle()] = key;
    }
    if (copy->transform().parent() != parent) copy->transform().SetParent(parent);
    // A reused copy still has the placement it was returned with, so both paths set it here, after
    // the parent is settled.
    copy->transform().SetPosition(position);
    copy->transform().SetRotation(rotation);
    return *copy;
}

bool Pool::IsPooled(const engine::GameObject& gameObject) {
    return prefabMap.count(gameObject.handle()) > 0;
}

void Pool::Destroy(engine::GameObject* gameObject, bool shouldTrash) {
    if (!gameObject) return;
    auto mapped = prefabMap.find(gameObject->handle());
    if (mapped == prefabMap.end()) {
        engine::Destroy(*gameObject);
        return;
    }
    FreeList& freeList = FreeListOf(mapped->second);
    PooledItem* item = gameObject->GetComponent<PooledItem>();
    // Stops a repeated return before it adds a second list entry, which would hand one object to
    // two callers.
    if (!item || !item->alive) {
        engine::Log::Warning("Tried to destroy an object twice - " + gameObject->name());
        return;
    }
    // Cleared before deactivation, so a Destroy call from a deactivation hook is refused as a
    // repeat.
    item->alive = false;
    gameObject->SetActive(false);
    freeList.emplace_back(gameObject);
    if (shouldTrash) {
        if (!UnmanagedPooledObjectParent)
            UnmanagedPooledObjectParent = &engine::CreateGameObject("PoolManager").transform();
        gameObject->transform().SetParent(UnmanagedPooledObjectParent.get());
    }
}

// Does not clear alive itself: Awake calls this only when the flag is already false, as
// Instantiate expects of an idle copy.
void Pool::RegisterToPool(PooledItem& ppitem) {
    if (!ppitem.original) {
        engine::Log::Error("Pre pooled item has no template: " + ppitem.gameObject().name());
        return;
    }
    const engine::Handle key = ppitem.original->handle();
    FreeList& freeList = FreeListOf(key);
    if (ppitem.destroyed()) {
        engine::Log::Error("Pre pooled item is null");
        return;
    }
    engine::GameObject& object = ppitem.gameObject();
    prefabMap[object.handle()] = key;
    freeList.emplace_back(&object);
    object.SetActive(false);
}

void PooledItem::Awake() {
    // A copy placed in the scene ahead of time joins its template's free list.
    if (!alive && original) Pool::RegisterToPool(*this);
}

void PooledItem::OnDestroy() {
    // Keeps the bookkeeping right; the dead entry leaves the free list at its next clean.
    if (alive) Pool::Destroy(&gameObject());
}

}  // namespace KOVA
