/*
 * Keeps a copy of each link in a parent chain and compares the chain with it later. Compare first
 * tries handles and write counts alone, and looks at the values only when that quick pass fails.
 * It reports against the last Capture and does not update it.
 */
#include "engine/physics/transform_stamp.h"

namespace engine::physics_detail {

void TransformStamp::Capture(const Transform& from, const Transform* stop) {
    links_.clear();
    for (const Transform* t = &from; t && t != stop; t = t->parent())
        links_.push_back({t->handle(), t->writeCount(), t->localPosition(), t->localRotation(),
                          t->localScale()});
}

TransformStamp::Change TransformStamp::Compare(const Transform& from, const Transform* stop) const {
    // Nothing written anywhere up the chain since the capture: nothing to compare.
    {
        std::size_t i = 0;
        const Transform* t = &from;
        for (; t && t != stop && i < links_.size(); t = t->parent(), ++i)
            if (links_[i].handle != t->handle() || links_[i].writes != t->writeCount()) break;
        if (i == links_.size() && t == stop) return Change::None;
    }
    bool moved = false;
    std::size_t i = 0;
    const Transform* t = &from;
    for (; t && t != stop; t = t->parent(), ++i) {
        if (i >= links_.size() || links_[i].handle != t->handle()) return Change::Reparented;
        const Link& link = links_[i];
        // The walk goes on after a move is found, because a changed parent further up must win
        // over Moved.
        if (!moved && (link.position != t->localPosition() || link.rotation != t->localRotation() ||
                       link.scale != t->localScale()))
            moved = true;
    }
    // Catches a chain that became shorter, or one that ran out before reaching stop.
    if (i != links_.size() || t != stop) return Change::Reparented;
    return moved ? Change::Moved : Change::None;
}

}  // namespace engine::physics_detail
