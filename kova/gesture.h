#pragma once
// One touch's swipe, decided at most once: a direction once it has moved far enough, or
// unrecognised when it stays short for too long.
#include <glm/vec2.hpp>

namespace KOVA {

enum class GestureType {
    UNRECOGNIZED = -1,
    PROCESSING = 0,
    SWIPE_UP = 1,
    SWIPE_DOWN = 2,
    SWIPE_LEFT = 3,
    SWIPE_RIGHT = 4,
};

class Gesture {
  public:
    static constexpr float maxTime = 0.4f;

    Gesture(glm::vec2 startPosition, float maxPixels);

    GestureType type = GestureType::PROCESSING;
    glm::vec2 startPos;
    float startTime;
    float maxPixels;

    // True on the one call that decides the gesture.
    bool ProcessInputAndReturn_IsReady(glm::vec2 currentPosition);
};

}  // namespace KOVA
