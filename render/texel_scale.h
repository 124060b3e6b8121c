#pragma once
// Whether a flat quad of the scene lands on the screen at least as large as its texels in
// every direction: then a texture read is the same without its mipmaps, and costs a
// software rasterizer less (it need not work out which mipmap to read).
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace render {

struct ScreenMapping {
    glm::mat4 viewProjection{1};
    glm::vec2 viewport{1, 1};  // pixels
};

// The quad from `origin` along `across` and `up` (world units) shows `texels` texels each way.
bool DrawnMagnified(const glm::vec3& origin, const glm::vec3& across, const glm::vec3& up,
                    glm::vec2 texels, const ScreenMapping& screen);

}  // namespace render
