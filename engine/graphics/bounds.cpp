/*
 * Tests points against a box, faces included, and grows a box to take in a point.
 */
#include "engine/graphics/bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::Contains(const glm::vec3& point) const {
    glm::vec3 low = min(), high = max();
    return point.x >= low.x && point.y >= low.y && point.z >= low.z && point.x <= high.x &&
           point.y <= high.y && point.z <= high.z;
}

// A default box is the origin point, which stays inside as it grows.
void Bounds::Encapsulate(const glm::vec3& point) {
    *this = FromMinMax(glm::min(min(), point), glm::max(max(), point));
}

}  // namespace engine
