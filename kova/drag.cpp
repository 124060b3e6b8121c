/*
 * Tracks one pointer drag as an origin and its two latest positions. Movement reads as zero until
 * the travel reaches the minimum; from then on the drag stays confirmed, even if the pointer
 * returns to its origin. WillCauseAngleBreak measures from the latest stored position, so it has
 * to be asked before UpdateDragCurrentPos stores the new one.
 */
#include "kova/drag.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace KOVA {

float UnsignedAngle(glm::vec2 from, glm::vec2 to) {
    float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denominator < 1e-15f) return 0;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 57.29578f;
}

Drag::Drag(glm::vec2 startPosition, float minPix, float angleBreak)
    : angleBreak_degrees(angleBreak),
      dragOrigin(startPosition),
      prevPos(startPosition),
      latestPos(startPosition),
      minPixel(minPix) {}

bool Drag::didntDragFarEnough() const {
    return glm::length(travelVec()) < minPixel;
}

bool Drag::WillCauseAngleBreak(glm::vec2 currentPosition) const {
    if (!angleBreakEnabled()) return false;
    glm::vec2 step = currentPosition - latestPos;
    if (glm::length(step) < minPixel) return false;
    // With no travel yet the angle is 0, so a first step can't break the drag.
    return UnsignedAngle(travelVec(), step) > angleBreak_degrees;
}

void Drag::UpdateDragCurrentPos(glm::vec2 currentPosition) {
    prevPos = latestPos;
    latestPos = currentPosition;
}

bool Drag::Confirmed() {
    if (!dragConfirmed && didntDragFarEnough()) return false;
    dragConfirmed = true;
    return true;
}

glm::vec2 Drag::GetTotalDrag() {
    return Confirmed() ? latestPos - dragOrigin : glm::vec2(0);
}

glm::vec2 Drag::GetIncrementalDrag() {
    return Confirmed() ? latestPos - prevPos : glm::vec2(0);
}

}  // namespace KOVA
