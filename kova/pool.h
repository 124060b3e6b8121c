#pragma once
// Reuse of scene objects in place of creating and destroying them: a copy made from a
// template is deactivated and kept on destroy, and handed out again by the next create.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace KOVA {

class PooledItem;

class Pool {
  public:
    static engine::GameObject& Instantiate(engine::GameObject& original,
                                           engine::Transform* parent = nullptr);
    static engine::GameObject& Instantiate(engine::GameObject& original,
                                           const engine::Vector3& position,
                                           const engine::Quaternion& rotation,
                                           engine::Transform* parent = nullptr);
    // `shouldTrash` also moves the kept copy under the pool's own parent.
    static void Destroy(engine::GameObject* gameObject, bool shouldTrash = false);
    static bool IsPooled(const engine::GameObject& gameObject);
    using FreeList = std::vector<engine::Ref<engine::GameObject>>;
    static void CleanPool(FreeList& currentPool);
    static void RegisterToPool(PooledItem& ppitem);
    static void EnsurePoolMainHierarchyExists();

    // Keyed by handle, so a destroyed template or copy never aliases a new object.
    struct HandleHash {
        std::size_t operator()(engine::Handle handle) const {
            return std::hash<std::uint64_t>()(std::uint64_t(handle.index) << 32 |
                                              handle.generation);
        }
    };
    static inline std::unordered_map<engine::Handle, FreeList, HandleHash> poolDictionary;
    static inline std::unordered_map<engine::Handle, engine::Handle, HandleHash> prefabMap;
    static inline int poolCount = 0;
    static inline engine::Ref<engine::Transform> UnmanagedPooledObjectParent;

  private:
    static FreeList& FreeListOf(engine::Handle original);
};

class PooledItem : public engine::Behaviour<PooledItem> {
  public:
    bool alive = true;
    int useCount = 0;
    engine::Ref<engine::GameObject> original;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace KOVA
