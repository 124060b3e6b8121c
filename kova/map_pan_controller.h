#pragma once
// Pans a target over the ground plane from the drag reporter's per-frame movement, with
// momentum, a speed cap, damping and bounds.
#include <glm/vec2.hpp>

#include "engine/core/game_object.h"
#include "kova/drag_reporter.h"

namespace KOVA {

class MapPanController : public engine::Behaviour<MapPanController> {
  public:
    engine::Ref<DragReporter> dragReporter;
    engine::Ref<engine::Transform> dragTarget;
    float dragMult = 0.001f;
    glm::vec2 positionRange{0, 0};  // half-extents: x and depth
    float maxSpeed = 0;
    float dampRate = 10;
    glm::vec2 resMult{1, 1};
    glm::vec2 velocity{0, 0};

    // Moves the target to the x and depth of `tr`, keeping its own height.
    void Focus(const engine::Transform& tr);
    void ClampPos();
    void onDrag(glm::vec2 dragAmount);

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    int subscription_ = 0;
};

}  // namespace KOVA
