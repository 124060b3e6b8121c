#pragma once
// A fixed ring of copies per tag, made at start; spawning hands out the oldest copy again,
// whether or not it is still in use.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace KOVA {

class ObjectPooler : public engine::Behaviour<ObjectPooler> {
  public:
    struct Pool {
        std::string tag;
        engine::Ref<engine::GameObject> prefab;
        int size = 0;
    };

    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;
    std::vector<Pool> pools;
    static inline engine::Ref<ObjectPooler> instance;

    void Awake() override;
    void Start() override;
    // An unknown tag or an empty ring is the caller's mistake: std::out_of_range.
    engine::GameObject& SpawnFromPool(const std::string& tag, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);
};

}  // namespace KOVA
