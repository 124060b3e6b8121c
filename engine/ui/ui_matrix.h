#pragma once
// The placement of a UI object on screen: its Transform chain flattened into one 2D affine
// map. Screen-space UI turns about z only; a turn out of the screen plane is projected.
#include <optional>

#include "engine/core/transform.h"
#include "engine/ui/ui_rect.h"

namespace engine {

struct UiMatrix {
    // x' = a x + b y + tx, y' = c x + d y + ty
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    // Translation, rotation and scale of the transform in its parent's space.
    static UiMatrix Local(const Transform& transform) {
        Quaternion q = transform.localRotation();
        Vector3 s = transform.localScale();
        Vector3 p = transform.localPosition();
        if (q.x == 0 && q.y == 0 && q.z == 0) return {s.x, 0, 0, s.y, p.x, p.y};
        return Turned(q, s, p);
    }
    static UiMatrix Turned(const Quaternion& q, const Vector3& s, const Vector3& p);

    // This map applied after `child`: parent * child.
    UiMatrix operator*(const UiMatrix& child) const {
        return {a * child.a + b * child.c,        a * child.b + b * child.d,
                c * child.a + d * child.c,        c * child.b + d * child.d,
                a * child.tx + b * child.ty + tx, c * child.tx + d * child.ty + ty};
    }

    Vector2 Apply(Vector2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }

    // The local point that lands on `screen`; empty when the map is flat (a scale of 0, or
    // turned edge-on), so nothing can be hit there.
    std::optional<Vector2> Inverse(Vector2 screen) const;
    bool IsFlat() const;

    // Bounds of `rect`'s four corners after the map.
    UiRect Bounds(const UiRect& rect) const;
};

}  // namespace engine
