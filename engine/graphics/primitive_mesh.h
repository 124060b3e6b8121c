#pragma once
// Meshes built in code for figures, props and tiles: no imported models needed.
// All are centred on the origin with y up; round shapes turn about the y axis.
#include <glm/vec3.hpp>
#include <memory>

#include "engine/graphics/mesh.h"

namespace engine {

class PrimitiveMesh {
  public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = {1, 1, 1});
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
    // Base at y = -height / 2, tip at +height / 2.
    static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 24);
    // `height` is the whole length, caps included (at least 2 × radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 24,
                                         int capRings = 8);
    // Flat, facing +y.
    static std::shared_ptr<Mesh> Disc(float radius = 0.5f, int segments = 24);
    // Lying in the xz plane around the y axis.
    static std::shared_ptr<Mesh> Torus(float majorRadius = 1, float minorRadius = 0.25f,
                                       int segments = 24, int sides = 12);
    // Flat in the xz plane, facing +y, split into `subdivisions` squares a side.
    static std::shared_ptr<Mesh> Plane(float width = 10, float depth = 10, int subdivisions = 10);
};

}  // namespace engine
