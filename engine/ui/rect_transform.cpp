/*
 * Turns anchors, pivot and size into a rectangle and a screen matrix, treating the Transform's
 * local position and anchored_ as two views of one place. Geometry queries climb to the root
 * canvas or topmost rectangle and lay out from there down; Relayout compares the Transform with
 * the values synced last time to decide which view follows the other. These queries are const yet
 * may move Transforms and refresh mutable state. Changes to anchors, size and pivot go through
 * Edit. A separate cache lists the components that draw or take pointer events.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <glm/common.hpp>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_show_trace.h"

namespace engine {
namespace {

// glm indexes by column first, so this takes the x and y part row by row, then the translation; z
// is dropped.
UiMatrix FromWorld(const glm::mat4& m) {
    return {m[0][0], m[1][0], m[0][1], m[1][1], m[3][0], m[3][1]};
}

// Tested at each use, because the cached parts do not notice a component being disabled or
// destroyed.
bool Usable(const Component* component) {
    return !component->destroyed() && component->enabled();
}

}  // namespace

// The synced values come along so that the copy is not treated as a first layout and keeps its
// anchored position. The cached rectangle and the parts stay behind: layoutValid_ starts false,
// which forces a fresh layout, and the parts would point at the source object's components.
RectTransform::RectTransform(const RectTransform& other)
    : Behaviour<RectTransform>(other),
      syncedLocal_(other.syncedLocal_),
      syncedParent_(other.syncedParent_),
      synced_(other.synced_),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      sizeDelta_(other.sizeDelta_),
      pivot_(other.pivot_),
      anchored_(other.anchored_),
      syncedReference_(other.syncedReference_) {}

RectTransform* RectTransform::Of(const GameObject& object) {
    // Hit tests ask this of every object they pass: skip the Transform, which always comes
    // first, and compare types without a cast.
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i) {
        const Component& component = *components[i];
        // An exact type match is enough because the class is final.
        if (typeid(component) == typeid(RectTransform) && !component.destroyed())
            return static_cast<RectTransform*>(components[i].get());
    }
    return nullptr;
}

void RectTransform::Awake() {
    World& world = World::Current();
    world.Service<UiInput>();
    world.Service<UiShowTrace>();
    world.Service<CanvasRegistry>().Changed();
}

void RectTransform::OnDestroy() {
    destroying_ = true;
    if (auto* registry = World::Current().FindService<CanvasRegistry>()) registry->Changed();
}

// Example: a parent spanning (-100, -50) to (100, 50), anchors (0, 0) and (1, 0), a centred pivot
// and sizeDelta (-20, 40) give size (180, 40) and reference (0, -50).
UiRect RectTransform::Relayout(const UiRect& parent, Transform& t) const {
    Vector3 local = t.localPosition();
    Vector2 at(local.x, local.y);
    const Transform* parentTransform = t.parent();
    Vector2 parentSize = parent.size();
    Vector2 size = sizeDelta_ + (anchorMax_ - anchorMin_) * parentSize;
    Vector2 reference = parent.min() + glm::mix(anchorMin_, anchorMax_, pivot_) * parentSize;
    // Layout records each position it writes, so a difference here means that something else moved
    // the Transform.
    bool moved = at != syncedLocal_;
    if (!synced_) {
        // First layout: a Transform already moved keeps its place; one left at its origin
        // starts on its anchors, at the anchored position set so far.
        if (at != Vector2(0, 0))
            anchored_ = at - reference;
        else
            at = reference + anchored_;
    } else if (parentTransform != syncedParent_) {
        // Re-parented: keeping the world position moved the Transform, keeping local values
        // did not; in the second case the anchored position carries over.
        if (moved)
            anchored_ = at - reference;
        else
            at = reference + anchored_;
    } else if (reference != syncedReference_) {
        // The parent changed size, or anchors or pivot changed: the anchored position stays.
        if (moved) anchored_ += at - syncedLocal_;
        // If the reference goes from -100 to -150 with anchored x 10, the local x goes from -90 to
        // -140. Had a tween moved it to -85 first, anchored x becomes 15 and the local x -135.
        at = reference + anchored_;
    } else if (moved) {
        anchored_ = at - reference;
    }
    if (at.x != local.x || at.y != local.y) t.SetLocalPosition({at.x, at.y, local.z});
    // Without this record the next pass would take the layout's own write for an outside move.
    syncedLocal_ = at;
    syncedReference_ = reference;
    syncedParent_ = parentTransform;
    syncedOuter_ = parent;
    synced_ = true;
    layoutValid_ = true;
    own_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    return own_;
}

// Writes the Transform and the synced values together, so the Layout({}) that follows finds
// nothing moved and keeps this placement.
void RectTransform::PlaceOnScreen(Vector2 center, Vector2 size, float scale) {
    Transform& t = transform();
    t.SetLocalPosition({center.x, center.y, 0});
    t.SetLocalRotation(Quaternion(1, 0, 0, 0));
    t.SetLocalScale(Vector3(scale));
    anchorMin_ = anchorMax_ = pivot_ = {0.5f, 0.5f};
    // Layout's shortcut does not look at sizeDelta_, so a new size has to drop the cached
    // rectangle.
    if (sizeDelta_ != size) layoutValid_ = false;
    sizeDelta_ = size;
    anchored_ = syncedLocal_ = center;
    syncedReference_ = {0, 0};
    syncedParent_ = t.parent();
    synced_ = true;
}

namespace {

// Lays out the chain from the top down and returns the map of `rect` to the screen.
UiMatrix LayOutChain(const RectTransform& rect, UiRect& own) {
    const Transform& t = rect.transform();
    Transform* parent = t.parent();
    // The walk ends at a root canvas, whose local units map straight to pixels; a Transform above
    // it is left out of the matrix.
    if (Canvas* canvas = Canvas::Of(rect.gameObject()); canvas && canvas->isRootCanvas()) {
        canvas->Fit();
        own = rect.Layout({});
        return UiMatrix::Local(t);
    }
    RectTransform* parentRect = parent ? RectTransform::Of(parent->gameObject()) : nullptr;
    if (!parentRect) {
        // Not under a canvas: world units stand for pixels.
        own = rect.Layout({});
        // Read after Layout, which may just have moved the Transform.
        UiMatrix local = UiMatrix::Local(t);
        return parent ? FromWorld(parent->localToWorldMatrix()) * local : local;
    }
    UiRect outer;
    // The parent goes first, since its finished rectangle is the input for this one.
    UiMatrix above = LayOutChain(*parentRect, outer);
    own = rect.Layout(outer);
    return above * UiMatrix::Local(t);
}

}  // namespace

UiRect RectTransform::ParentRect() const {
    Transform* parent = transform().parent();
    RectTransform* parentRect = parent ? Of(parent->gameObject()) : nullptr;
    // With no parent rectangle there is no area to spread over, so the anchors have no effect.
    if (!parentRect) return {};
    UiRect outer;
    LayOutChain(*parentRect, outer);
    return outer;
}

template <class Change>
void RectTransform::Edit(Change change) {
    // Fetched once for both passes: the change touches only this object, not its parent's
    // rectangle.
    UiRect parent = ParentRect();
    Layout(parent);  // takes in any move made since the last layout
    change();
    // Layout's shortcut cannot see anchors, size or pivot. In a centred parent 200 wide, moving
    // both anchors from the middle to the left edge shifts the reference from 0 to -100, so an
    // object at anchored x 10 goes from local x 10 to -90.
    layoutValid_ = false;
    Layout(parent);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    Edit([&] { anchorMin_ = anchor; });
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    Edit([&] { anchorMax_ = anchor; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // One edit for both, so no layout runs with only one of the anchors changed.
    Edit([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetSizeDelta(Vector2 size) {
    Edit([&] { sizeDelta_ = size; });
}

void RectTransform::SetPivot(Vector2 pivot) {
    // When both anchors meet, the object stays put and the rectangle shifts around it: at width
    // 100, pivot x 0.5 to 0 turns -50..50 into 0..100.
    Edit([&] { pivot_ = pivot; });
}

Vector2 RectTransform::anchoredPosition() const {
    // A tween may have moved the Transform since the last layout; this brings anchored_ up to
    // date.
    Layout(ParentRect());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    // Run for its side effect of making syncedReference_ current.
    Layout(ParentRect());
    anchored_ = position;
    Vector2 at = syncedReference_ + position;
    Vector3 local = transform().localPosition();
    transform().SetLocalPosition({at.x, at.y, local.z});
    // Marks the move as already taken in. The cached rectangle stays valid, being relative to the
    // pivot.
    syncedLocal_ = at;
}

UiRect RectTransform::rect() const {
    UiRect own;
    LayOutChain(*this, own);
    return own;
}

UiMatrix RectTransform::ScreenMatrix() const {
    UiRect own;
    return LayOutChain(*this, own);
}

UiRect RectTransform::ScreenRect() const {
    UiRect own;
    UiMatrix m = LayOutChain(*this, own);
    if (m.IsFlat()) return {};
    return m.Bounds(own);
}

bool RectTransform::ContainsScreenPoint(Vector2 point) const {
    UiRect own;
    UiMatrix m = LayOutChain(*this, own);
    auto local = m.Inverse(point);
    return local && own.Contains(*local);
}

// The span points into this object's own storage, so use it before a component change leads to a
// refresh.
std::span<const RectTransform::Part> RectTransform::parts() const {
    const auto& components = gameObject().components();
    std::uint64_t last = components.back()->creationSequence();
    // Components are only ever appended, so the count and the newest one tell any change.
    if (components.size() != partsKeyCount_ || last != partsKeySequence_) {
        // The list doubles as scratch space: up to three parts are copied inline and it is emptied
        // again, while four or more stay in it. Whether it is empty then tells which store to
        // return.
        overflowParts_.clear();
        for (const auto& held : components) {
            if (held->destroyed()) continue;
            Component* c = held.get();
            Part part{c, dynamic_cast<Graphic*>(c),
                      dynamic_cast<IPointerDownHandler*>(c) != nullptr,
                      dynamic_cast<IPointerClickHandler*>(c) != nullptr};
            if (part.graphic || part.down || part.click) overflowParts_.push_back(part);
        }
        // The cap keeps the count within a byte; it is read only for inline parts, as the overflow
        // list carries its own size.
        partCount_ = static_cast<std::uint8_t>(std::min<std::size_t>(overflowParts_.size(), 255));
        if (overflowParts_.size() <= kInlineParts) {
            std::copy(overflowParts_.begin(), overflowParts_.end(), inlineParts_.begin());
            overflowParts_.clear();
        }
        partsKeyCount_ = components.size();
        partsKeySequence_ = last;
    }
    if (!overflowParts_.empty()) return overflowParts_;
    return {inlineParts_.data(), partCount_};
}

bool RectTransform::IsRaycastTarget() const {
    // For a graphic its raycastTarget flag decides, even if it also handles pointer events; other
    // parts count as handlers.
    for (const Part& part : parts())
        if (part.graphic ? part.graphic->raycastTarget() && Usable(part.graphic)
                         : Usable(part.component))
            return true;
    return false;
}

Component* RectTransform::DownHandler() const {
    // Parts keep component order, so the earliest added usable handler wins.
    for (const Part& part : parts())
        if (part.down && Usable(part.component)) return part.component;
    return nullptr;
}

Component* RectTransform::ClickHandler() const {
    // Looked up apart from the down handler, so the two may be different components.
    for (const Part& part : parts())
        if (part.click && Usable(part.component)) return part.component;
    return nullptr;
}

}  // namespace engine
