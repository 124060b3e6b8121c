#pragma once
// An axis-aligned box: a mesh's extent for culling and layout.
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extents{0, 0, 0};  // half the size

    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    bool Contains(const glm::vec3& point) const;
    void Encapsulate(const glm::vec3& point);
    bool operator==(const Bounds&) const = default;
};

}  // namespace engine
