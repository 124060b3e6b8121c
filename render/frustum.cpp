/*
 * Reads the visible volume from the rows of a view-projection matrix and tests bounding spheres
 * against its six planes, stopping at the first plane that rejects.
 */
#include "render/frustum.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace render {

Sphere PlacedSphere(const engine::Bounds& bounds, const glm::mat4& model) {
    glm::vec3 center = glm::vec3(model * glm::vec4(bounds.center, 1));
    // The longest axis the model stretches sets how far the sphere grows.
    float stretch = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                              glm::length(glm::vec3(model[2]))});
    return {center, glm::length(bounds.extents) * stretch};
}

Frustum::Frustum(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
    // Inside means -w <= x <= w, so w + x and w - x are both at least 0.
    planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : planes_) {
        float length = glm::length(glm::vec3(plane));
        // Unit normals turn the dot product into a distance comparable with a radius.
        if (length > 0) plane /= length;
    }
}

bool Frustum::MaySee(const Sphere& sphere) const {
    for (const glm::vec4& plane : planes_)
        if (glm::dot(glm::vec3(plane), sphere.center) + plane.w < -sphere.radius) return false;
    return true;
}

}  // namespace render
