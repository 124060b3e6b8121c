/*
 * Turns successive pointer positions into one swipe decision, measured from the point and time
 * stored at construction.
 */
#include "kova/gesture.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/time.h"

namespace KOVA {

Gesture::Gesture(glm::vec2 startPosition, float maxPix)
    : startPos(startPosition), startTime(engine::Time::time()), maxPixels(maxPix) {}

bool Gesture::ProcessInputAndReturn_IsReady(glm::vec2 currentPosition) {
    if (type != GestureType::PROCESSING) return false;
    glm::vec2 d = currentPosition - startPos;
    // Distance is tested before time, so a late call that finds the pointer far enough still gives
    // a swipe. An exact diagonal counts as vertical.
    if (glm::length(d) >= maxPixels) {
        if (std::abs(d.x) > std::abs(d.y))
            type = d.x > 0 ? GestureType::SWIPE_RIGHT : GestureType::SWIPE_LEFT;
        else
            type = d.y > 0 ? GestureType::SWIPE_UP : GestureType::SWIPE_DOWN;
        return true;
    }
    if (engine::Time::time() - startTime > maxTime) {
        type = GestureType::UNRECOGNIZED;
        return true;
    }
    return false;
}

}  // namespace KOVA
