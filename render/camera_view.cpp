/*
 * Decides where the scene is seen from and turns that into left-handed view and projection
 * matrices. Choose prefers the live virtual camera, then a view of the object tagged "Player",
 * then a fixed view of the origin. A positive orthographicHeight, as set by FromAbove, makes
 * Projection orthographic instead of perspective.
 */
#include "render/camera_view.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/virtual_camera.h"

namespace render {

CameraView CameraView::LookingAt(const engine::Vector3& position, const engine::Vector3& target) {
    CameraView view;
    view.position = position;
    engine::Vector3 direction = target - position;
    // Points closer than about 1e-5 give no usable direction, so the default rotation stays.
    if (glm::dot(direction, direction) > 1e-10f) view.rotation = engine::LookRotation(direction);
    return view;
}

CameraView CameraView::FromAbove(const engine::Vector3& min, const engine::Vector3& max,
                                 float aspect) {
    engine::Vector3 centre = (min + max) * 0.5f;
    CameraView view;
    view.position = {centre.x, max.y + 100, centre.z};
    // The view runs straight down the y axis, so +z serves as the up direction and points to the
    // top of the image.
    view.rotation = engine::LookRotation({0, -1, 0}, {0, 0, 1});
    float height = std::max(max.z - min.z, 1e-3f);
    float width = std::max(max.x - min.x, 1e-3f);
    // Picks the height at which both sides fit: a box 40 wide and 10 deep at aspect 2 needs
    // max(10, 20) = 20, which shows a width of 40.
    view.orthographicHeight = std::max(height, width / std::max(aspect, 1e-4f));
    view.nearClip = 1;
    // The camera sits 100 above the top, so this reaches 100 below the bottom.
    view.farClip = max.y - min.y + 200;
    return view;
}

CameraView CameraView::Choose(engine::World& world) {
    if (engine::VirtualCamera* live = engine::VirtualCamera::Live()) {
        CameraView view;
        view.position = live->transform().position();
        view.rotation = live->transform().rotation();
        // Near 0 or 180 degrees the perspective scale degenerates.
        view.fieldOfView = std::clamp(live->fieldOfView, 1.0f, 179.0f);
        return view;
    }
    if (engine::GameObject* player = world.FindWithTag("Player")) {
        engine::Vector3 at = player->transform().position();
        return LookingAt(at + kPlayerOffset, at + kPlayerAim);
    }
    return LookingAt({0, 5, -10}, {0, 0, 0});
}

glm::mat4 CameraView::View() const {
    // Left-handed on both sides: +z stays "into the screen" and +x stays right.
    return glm::lookAtLH(position, position + forward(), up());
}

glm::mat4 CameraView::Projection(float aspect) const {
    if (orthographicHeight > 0) {
        float h = orthographicHeight / 2, w = h * std::max(aspect, 1e-4f);
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), std::max(aspect, 1e-4f), nearClip,
                                 farClip);
}

std::optional<glm::vec3> CameraView::WorldToScreen(const engine::Vector3& point, float width,
                                                   float height) const {
    glm::vec4 clip = Projection(width / height) * View() * glm::vec4(point, 1);
    // In perspective, w is the depth in front of the camera; dividing by a negative one would
    // mirror a point behind it onto the screen. Orthographic w is 1, so nothing is rejected there.
    if (clip.w <= 0) return std::nullopt;
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // Maps -1..1 to pixels with y growing upward, and depth to 0 at the near plane and 1 at the
    // far one. The centre of an 800 by 600 view gives 400, 300. Points outside the view are not
    // clamped.
    return glm::vec3((ndc.x + 1) * 0.5f * width, (ndc.y + 1) * 0.5f * height, (ndc.z + 1) * 0.5f);
}

}  // namespace render
