#pragma once
// A soft dark spot on the ground under an object: straight below the object's origin, on
// the highest surface of `layerMask` within `maxDrop`. Only a renderer reads it; the farther
// the drop, the fainter the spot, and over a gap there is none.
#include "engine/core/component.h"

namespace engine {

class BlobShadow final : public Behaviour<BlobShadow> {
  public:
    BlobShadow() = default;
    explicit BlobShadow(float radius) : radius(radius) {}

    float radius = 0.5f;
    float opacity = 0.4f;
    // How far below the origin the ground may lie; the spot is gone at this drop.
    float maxDrop = 8;
    // Surfaces above the origin by up to this much still count (feet sink into a slope).
    float reachAbove = 0.5f;
    // Layers whose meshes count as ground.
    int layerMask = ~0;
};

}  // namespace engine
