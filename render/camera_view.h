#pragma once
// Where the 3D scene is seen from: the live virtual camera, or a stand-in behind and above
// the player, and the matrices that map the scene's left-handed space (x right, y up,
// z forward) to the display.
#include <glm/mat4x4.hpp>
#include <optional>

#include "engine/core/transform.h"

namespace engine {
class World;
}

namespace render {

struct CameraView {
    engine::Vector3 position{0, 5, -10};
    engine::Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.1f;
    float farClip = 1000;
    // Above 0: an orthographic view this many units high, for maps seen from above.
    float orthographicHeight = 0;

    // Offsets of the stand-in camera from the player, and the point ahead it aims at.
    static constexpr engine::Vector3 kPlayerOffset{0, 4.5f, -7};
    static constexpr engine::Vector3 kPlayerAim{0, 1, 3};

    // The live VirtualCamera's pose and field of view; else behind and above the first
    // object tagged "Player"; else a fixed view of the origin.
    static CameraView Choose(engine::World& world);
    static CameraView LookingAt(const engine::Vector3& position, const engine::Vector3& target);
    // Straight down onto the x-z box from min to max, +z up the picture, the whole box in a
    // view of `aspect` (width over height).
    static CameraView FromAbove(const engine::Vector3& min, const engine::Vector3& max,
                                float aspect);

    engine::Vector3 forward() const { return rotation * engine::Vector3(0, 0, 1); }
    engine::Vector3 up() const { return rotation * engine::Vector3(0, 1, 0); }
    engine::Vector3 right() const { return rotation * engine::Vector3(1, 0, 0); }

    glm::mat4 View() const;
    // `aspect` is width over height.
    glm::mat4 Projection(float aspect) const;

    // Pixels from the bottom-left of a `width` x `height` view, z the depth in 0..1; empty
    // for a point behind the camera.
    std::optional<glm::vec3> WorldToScreen(const engine::Vector3& point, float width,
                                           float height) const;
};

}  // namespace render
