#pragma once
// Blends one mesh shape into another (same vertices in the same order) by a weight.
#include <memory>

#include "engine/core/component.h"
#include "engine/graphics/mesh.h"

class InstantMeshMorf : public engine::Behaviour<InstantMeshMorf> {
  public:
    std::shared_ptr<engine::Mesh> mesh0;
    std::shared_ptr<engine::Mesh> mesh1;
    // 0 gives mesh0, 1 gives mesh1.
    float progress = 0;

    // Gives the object's mesh holder a fresh blended mesh.
    void MorfNow();
};
