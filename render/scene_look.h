#pragma once
// The light, sky and air of the 3D scene: one sun from above and behind the usual camera,
// a sky-and-ground ambient, a sky that runs from a deep top to a pale horizon, and a haze
// that takes far things into the horizon's colour, so the far clip is never seen.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace render {

struct SceneLook {
    glm::vec3 toLight = glm::normalize(glm::vec3(0.35f, 0.85f, -0.4f));
    glm::vec3 lightColor{0.58f, 0.55f, 0.50f};
    // Ambient on faces turned up (the sky's light) and down (light thrown back by the ground).
    glm::vec3 skyAmbient{0.60f, 0.58f, 0.64f};
    glm::vec3 groundAmbient{0.50f, 0.43f, 0.47f};
    glm::vec3 skyTop{0.34f, 0.55f, 0.93f};
    glm::vec3 skyHorizon{0.99f, 0.87f, 0.89f};
    // Looking down past the track: the air deepens towards the bottom of the view.
    glm::vec3 skyDeep{0.50f, 0.42f, 0.78f};
    // Fog starts at fogStart units from the eye and is whole at fogEnd; farther meshes are
    // not drawn at all.
    float fogStart = 40;
    float fogEnd = 125;
    // A highlight of glossiness 1 at its brightest.
    float highlight = 0.8f;
    float highlightPower = 24;
    // Off for pictures drawn over something else (item tiles).
    bool sky = true;
};

}  // namespace render
