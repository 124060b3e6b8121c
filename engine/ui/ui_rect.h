#pragma once
// An axis-aligned rectangle in UI units or screen pixels, y up.
#include <glm/vec2.hpp>

namespace engine {

using Vector2 = glm::vec2;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Half-open, so a point on the edge shared by two neighbours belongs to one of them.
    bool Contains(Vector2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool Overlaps(const UiRect& other) const {
        return x < other.xMax() && other.x < xMax() && y < other.yMax() && other.y < yMax();
    }
    bool operator==(const UiRect&) const = default;
};

}  // namespace engine
