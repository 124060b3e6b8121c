#pragma once
// Turns the primary pointer into drags (total and per-frame movement), taps and an idle
// flag, with a threshold scaled to the screen height.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/game_object.h"
#include "kova/callback_list.h"
#include "kova/drag.h"

namespace KOVA {

class DragReporter : public engine::Behaviour<DragReporter> {
  public:
    static constexpr float defHeight = 1800;

    float defPixCount = 15;
    float angleBreak_degrees = 0;
    float idleTimeLimit = 3;

    Event<const Drag&> onDrag;
    Event<> onNoDrag;
    Event<glm::vec2> onDrag_Total;
    Event<glm::vec2> onDrag_Incremental;
    Event<glm::vec3> onTap;

    float minimalPixelCount = 0;
    std::optional<Drag> currentDrag;
    bool idleFlag = false;
    float idleTime = 0;

    static inline Event<bool> onIdleFlagChanged;
    static inline engine::Ref<DragReporter> instance;

    void Start() override;
    void Update() override;
};

}  // namespace KOVA
