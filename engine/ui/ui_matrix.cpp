/*
 * Computes the parts of the 2D affine map that need more than a line: building it from a rotation,
 * testing and undoing it, and bounding a mapped rectangle.
 */
#include "engine/ui/ui_matrix.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/transform.h"

namespace engine {

UiMatrix UiMatrix::Turned(const Quaternion& q, const Vector3& s, const Vector3& p) {
    // The x and y rows and columns of the rotation matrix.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, wz = q.w * q.z;
    // With unit scale, a quarter turn about z has zz = wz = 0.5, giving a = d = 0, b = -1 and c =
    // 1: local +x lands on +y.
    return {(1 - 2 * (yy + zz)) * s.x,
            2 * (xy - wz) * s.y,
            2 * (xy + wz) * s.x,
            (1 - 2 * (xx + zz)) * s.y,
            p.x,
            p.y};
}

bool UiMatrix::IsFlat() const {
    float det = a * d - b * c;
    return det == 0.0f || !std::isfinite(det);
}

std::optional<Vector2> UiMatrix::Inverse(Vector2 screen) const {
    float det = a * d - b * c;
    if (det == 0.0f || !std::isfinite(det)) return std::nullopt;
    float px = screen.x - tx, py = screen.y - ty;
    return Vector2{(d * px - b * py) / det, (a * py - c * px) / det};
}

UiRect UiMatrix::Bounds(const UiRect& rect) const {
    Vector2 corners[4] = {Apply(rect.min()), Apply({rect.xMax(), rect.yMin()}), Apply(rect.max()),
                          Apply({rect.xMin(), rect.yMax()})};
    // All four corners count, since a turn can make any of them the extreme: a unit square turned
    // 45 degrees has bounds about 1.414 wide.
    Vector2 low = corners[0], high = corners[0];
    for (const Vector2& corner : corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

}  // namespace engine
