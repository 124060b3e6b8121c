#pragma once
// A trigger volume that keeps the list of colliders inside it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"

class OverlapDetection : public engine::Behaviour<OverlapDetection> {
  public:
    // In order of entry; a collider may be listed more than once.
    std::vector<engine::Ref<engine::Collider>> items;

    bool IsOverLapping() const { return !items.empty(); }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
