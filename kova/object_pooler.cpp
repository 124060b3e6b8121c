/*
 * Fills a ring of inactive copies for each configured pool at start, then serves a spawn by taking
 * the front copy, placing and activating it, and putting it back at the end. Callers return
 * nothing: with a size of 3, the fourth spawn gets the first copy again. Start has to run before
 * the first spawn, since until then no tag is known and SpawnFromPool throws.
 */
#include "kova/object_pooler.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace KOVA {

void ObjectPooler::Awake() {
    // The first pooler keeps the shared reference while it lives; a later one still fills its own
    // rings.
    if (!instance) instance = this;
}

void ObjectPooler::Start() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        // Made before the template check, so a pool without a template reports an empty ring on
        // spawning, not an unknown tag. Pools with the same tag share one ring.
        auto& ring = poolDictionary[pool.tag];
        if (!pool.prefab) {
            engine::Log::Error("ObjectPooler: pool \"" + pool.tag + "\" has no template");
            continue;
        }
        for (int i = 0; i < pool.size; ++i) {
            engine::GameObject& copy = engine::Instantiate(*pool.prefab);
            copy.SetActive(false);
            copy.transform().SetParent(&transform());
            ring.emplace_back(&copy);
        }
    }
}

engine::GameObject& ObjectPooler::SpawnFromPool(const std::string& tag,
                                                const engine::Vector3& position,
                                                const engine::Quaternion& rotation) {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end())
        throw std::out_of_range("ObjectPooler: no pool with the tag \"" + tag + "\"");
    auto& ring = it->second;
    // A copy destroyed by someone else leaves the ring.
    while (!ring.empty() && !ring.front()) ring.pop_front();
    if (ring.empty()) throw std::out_of_range("ObjectPooler: the pool \"" + tag + "\" is empty");
    engine::GameObject& copy = *ring.front();
    ring.pop_front();
    // Placed before activation, so code that runs on activation sees the new position.
    copy.transform().SetPosition(position);
    copy.transform().SetRotation(rotation);
    copy.SetActive(true);
    ring.emplace_back(&copy);
    return copy;
}

}  // namespace KOVA
