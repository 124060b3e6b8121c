#include "render/texel_scale.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

namespace render {
namespace {

// Pixels moved per texel along each of the quad's sides, at one point of it.
bool MagnifiedAt(const glm::vec3& point, const glm::vec3& across, const glm::vec3& up,
                 glm::vec2 texels, const ScreenMapping& screen) {
    glm::vec4 c = screen.viewProjection * glm::vec4(point, 1);
    if (c.w <= 1e-4f) return false;  // at or behind the eye
    auto rate = [&](const glm::vec3& side, float count) {
        // The derivative of the projection along `side`, in pixels per texel.
        glm::vec4 d = screen.viewProjection * glm::vec4(side, 0);
        glm::vec2 ndc = (glm::vec2(d) * c.w - glm::vec2(c) * d.w) / (c.w * c.w);
        return ndc * screen.viewport * 0.5f / std::max(count, 1e-6f);
    };
    glm::vec2 a = rate(across, texels.x), b = rate(up, texels.y);
    // The least stretch of the map from texels to pixels (its smaller singular value).
    float aa = glm::dot(a, a), bb = glm::dot(b, b), ab = glm::dot(a, b);
    float least = (aa + bb - std::sqrt((aa - bb) * (aa - bb) + 4 * ab * ab)) * 0.5f;
    return least >= 1;
}

}  // namespace

bool DrawnMagnified(const glm::vec3& origin, const glm::vec3& across, const glm::vec3& up,
                    glm::vec2 texels, const ScreenMapping& screen) {
    // Under perspective the stretch is least at a corner of the quad.
    for (const glm::vec3& corner : {origin, origin + across, origin + up, origin + across + up})
        if (!MagnifiedAt(corner, across, up, texels, screen)) return false;
    return true;
}

}  // namespace render
