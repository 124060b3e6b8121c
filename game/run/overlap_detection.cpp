/*
 * Tracks the colliders inside a trigger volume by adding an entry on each enter and removing one
 * on each exit.
 */
#include "game/run/overlap_detection.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/rigidbody.h"

void OverlapDetection::Awake() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
}

void OverlapDetection::OnTriggerEnter(engine::Collider& other) {
    items.emplace_back(&other);
}

void OverlapDetection::OnTriggerExit(engine::Collider& other) {
    // Only the first match goes, so a collider listed twice stays listed until its second exit.
    auto it = std::find_if(
        items.begin(), items.end(),
        [&](const engine::Ref<engine::Collider>& item) { return item.get() == &other; });
    // A collider destroyed inside the volume leaves as an empty entry.
    if (it == items.end())
        it = std::find_if(items.begin(), items.end(),
                          [](const engine::Ref<engine::Collider>& item) { return !item; });
    if (it != items.end()) items.erase(it);
}
