#pragma once
// What the camera can see, as six planes taken from its view-projection matrix, and the
// bounding spheres of placed meshes tested against them: what lies wholly outside is not
// sent to the GPU at all.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/graphics/bounds.h"

namespace render {

struct Sphere {
    glm::vec3 center{0, 0, 0};
    float radius = 0;
};

// The sphere round `bounds` (a mesh's local box) once `model` has placed it.
Sphere PlacedSphere(const engine::Bounds& bounds, const glm::mat4& model);

class Frustum {
  public:
    // For clip space with -w <= x, y, z <= w (OpenGL's convention).
    explicit Frustum(const glm::mat4& viewProjection);
    // False only when the whole sphere lies outside one of the planes.
    bool MaySee(const Sphere& sphere) const;

  private:
    std::array<glm::vec4, 6> planes_;  // normals point inwards, unit length
};

}  // namespace render
