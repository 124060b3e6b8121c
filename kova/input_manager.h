#pragma once
// Recognises one quick swipe per touch in four directions, with a distance scaled to the
// screen width.
#include <optional>

#include "engine/core/game_object.h"
#include "kova/callback_list.h"
#include "kova/gesture.h"

namespace KOVA {

enum class Dir { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };

class InputManager : public engine::Behaviour<InputManager> {
  public:
    static constexpr float defWidth = 900;

    float defPixCount = 15;
    Event<Dir> onSwipe;
    float confirmationPixCount = 0;
    std::optional<Gesture> currentGesture;
    static inline engine::Ref<InputManager> instance;

    void Awake() override;
    void Update() override;
};

}  // namespace KOVA
