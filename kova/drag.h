#pragma once
// One drag of the primary pointer, from press to release, in screen pixels.
#include <glm/vec2.hpp>

namespace KOVA {

class Drag {
  public:
    Drag(glm::vec2 startPosition, float minPix, float angleBreak_degrees);

    float angleBreak_degrees;
    glm::vec2 dragOrigin;
    glm::vec2 prevPos;
    glm::vec2 latestPos;
    bool dragConfirmed = false;
    float minPixel;

    bool angleBreakEnabled() const { return angleBreak_degrees > 0; }
    glm::vec2 travelVec() const { return latestPos - dragOrigin; }
    bool didntDragFarEnough() const;
    // A step of at least minPixel that turns more than the break angle from the travel so far.
    bool WillCauseAngleBreak(glm::vec2 currentPosition) const;
    void UpdateDragCurrentPos(glm::vec2 currentPosition);
    // Zero until the drag has once moved minPixel from its origin; real values from then on.
    glm::vec2 GetTotalDrag();
    glm::vec2 GetIncrementalDrag();
    glm::vec2 GetDragOrigin() const { return dragOrigin; }
    glm::vec2 GetCurrentPos() const { return latestPos; }
    glm::vec2 GetPrevPos() const { return prevPos; }

  private:
    bool Confirmed();
};

// Unsigned angle in degrees between two vectors, 0 when either is (nearly) zero.
float UnsignedAngle(glm::vec2 from, glm::vec2 to);

}  // namespace KOVA
