#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle by anchors and pivot.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_matrix.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

// Positions are kept in the object's Transform: the local position is the pivot's place in
// the parent (relative to the parent's pivot), so tweens and game code that move the
// Transform move the rectangle. The anchored position is the same place measured from the
// anchor reference point; it is what stays fixed when the parent's rectangle changes size.
// A new RectTransform starts at anchored position (0, 0), centred on its anchors, unless its
// Transform had already been moved from the origin, in which case that place holds.
class RectTransform final : public Behaviour<RectTransform> {
  public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);

    // Corners of the anchor box in the parent's rectangle, 0..1 on each axis.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    // The pivot's offset from the anchor reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Size minus the anchor box's size; the size itself when both anchors meet.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // The point of the rectangle the object is placed, scaled and turned by, 0..1.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot);

    // Own rectangle in local units, relative to the pivot.
    UiRect rect() const;
    // Maps local units to screen pixels, through the parents and the canvas.
    UiMatrix ScreenMatrix() const;
    // Screen bounds of the rectangle; empty when scaled to nothing.
    UiRect ScreenRect() const;
    // False when the object, or a parent, is scaled flat: nothing can be hit there.
    bool ContainsScreenPoint(Vector2 point) const;

    // The object's RectTransform, if it has one.
    static RectTransform* Of(const GameObject& object);

    void Awake() override;
    void OnDestroy() override;

    // Engine side: lays this rectangle out in `parent` (its parent's rectangle) and returns
    // its own rectangle. Parents are laid out first.
    UiRect Layout(const UiRect& parent) const { return Layout(parent, transform()); }
    // The same, for callers that hold the object's Transform already.
    UiRect Layout(const UiRect& parent, Transform& transform) const {
        // Nothing changed since the last layout: the common case of every hit test.
        Vector3 local = transform.localPosition();
        if (layoutValid_ && local.x == syncedLocal_.x && local.y == syncedLocal_.y &&
            transform.parent() == syncedParent_ && parent == syncedOuter_)
            return own_;
        return Relayout(parent, transform);
    }
    // Set by a canvas on its own rectangle: the whole screen.
    void PlaceOnScreen(Vector2 center, Vector2 size, float scale);
    bool destroying() const { return destroying_; }

    // A component of this object that draws or takes pointer events.
    struct Part {
        Component* component = nullptr;
        Graphic* graphic = nullptr;  // set for images and texts
        bool down = false;           // an IPointerDownHandler
        bool click = false;          // an IPointerClickHandler
    };
    // Refreshed when the object's components change.
    std::span<const Part> parts() const;
    // Has an enabled graphic that takes hits, or an enabled pointer handler.
    bool IsRaycastTarget() const;
    // First enabled handler of a kind on this object.
    Component* DownHandler() const;
    Component* ClickHandler() const;

  private:
    UiRect Relayout(const UiRect& parent, Transform& transform) const;
    UiRect ParentRect() const;
    // Brings the state up to date, then applies a change to anchors, size or pivot.
    template <class Change>
    void Edit(Change change);

    // Read by every hit test, so kept together at the front.
    mutable UiRect own_;
    mutable UiRect syncedOuter_;
    mutable Vector2 syncedLocal_{0, 0};
    mutable const Transform* syncedParent_ = nullptr;
    mutable bool layoutValid_ = false;
    mutable bool synced_ = false;
    bool destroying_ = false;
    mutable std::uint8_t partCount_ = 0;
    mutable std::size_t partsKeyCount_ = 0;
    mutable std::uint64_t partsKeySequence_ = 0;
    // Most objects have one or two parts; more than fit here go to the overflow list.
    static constexpr std::size_t kInlineParts = 3;
    mutable std::array<Part, kInlineParts> inlineParts_;
    mutable std::vector<Part> overflowParts_;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
    // What the Transform held when last laid out, to tell moves by others from layout.
    mutable Vector2 anchored_{0, 0};
    mutable Vector2 syncedReference_{0, 0};
};

}  // namespace engine
