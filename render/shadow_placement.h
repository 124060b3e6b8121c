#pragma once
// Where the blob shadows lie: each caster's spot on the highest ground mesh straight below
// it, faded with the drop.
#include <vector>

#include "render/scene_draw_list.h"

namespace render {

struct ShadowDraw {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 1, 0};
    float radius = 0.5f;
    float opacity = 0.4f;
};

std::vector<ShadowDraw> PlaceShadows(const SceneDrawList& scene);

}  // namespace render
