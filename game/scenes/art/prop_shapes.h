#pragma once
// The props' shapes in their own colours (vertex colours; the material only adds gloss or
// glow): a gold coin with a rim and a star, a saw blade with raked teeth and a red hub, the
// gates' grow and shrink badges, and striped rails.
#include <memory>

#include "engine/graphics/mesh.h"

namespace art {

// A coin standing on edge about y: its faces look along +z and -z, 0.42 across.
std::shared_ptr<engine::Mesh> CoinMesh();
// Flat in the xy plane, `thickness` deep, facing +z and -z.
std::shared_ptr<engine::Mesh> SawBladeMesh(int teeth, float radius, float thickness);
// A round white badge `radius` across with a bold plus (grow) or minus in `ink`, and two
// chevrons under it pointing up (grow) or down; facing -z, the side a dancer comes from.
std::shared_ptr<engine::Mesh> GateBadgeMesh(bool grow, float radius, engine::Color ink);
// A flat rail along x, `length` long, in yellow and black stripes, facing up.
std::shared_ptr<engine::Mesh> HazardRailMesh(float length, float depth);

}  // namespace art
