#include "engine/physics/pair_filter.h"

namespace engine::physics_detail {
namespace {

struct Side {
    const BodyEntry* body = nullptr;
    BodyKind kind = BodyKind::None;
    bool trigger = false;
    bool solid = true;  // false for a body whose colliders all stand on their own
};

bool Allowed(const Side& a, const Side& b) {
    if (!a.solid || !b.solid) return false;
    if (a.body && a.body == b.body) return false;
    if (a.trigger || b.trigger) return a.kind != BodyKind::None || b.kind != BodyKind::None;
    return a.kind == BodyKind::Dynamic || b.kind == BodyKind::Dynamic;
}

Side SideOf(const btCollisionObject& object) {
    auto* owner = static_cast<const ObjectOwner*>(object.getUserPointer());
    if (!owner) return {nullptr, BodyKind::None, false, false};
    if (owner->body)
        return {owner->body, owner->body->kind(), false, !owner->body->children.empty()};
    const ColliderEntry* collider = owner->collider;
    if (!collider) return {nullptr, BodyKind::None, false, false};
    return {collider->body, collider->bodyKind(), collider->trigger, true};
}

// A sleeping dynamic body or a static solid: nothing on this side moves. Kinematic bodies
// and triggers rest in Bullet's sense without being still, so they never count.
bool AtRest(const Side& side, const btCollisionObject& object) {
    if (side.trigger || side.kind == BodyKind::Kinematic) return false;
    return !object.isActive();
}

}  // namespace

bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b) {
    return Allowed(SideOf(a), SideOf(b));
}

bool PairAllowed(const ColliderEntry& a, const ColliderEntry& b) {
    return Allowed({a.body, a.bodyKind(), a.trigger, true},
                   {b.body, b.bodyKind(), b.trigger, true});
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return a && b && PairAllowed(*a, *b);
}

bool PairDispatcher::needsCollision(const btCollisionObject* body0,
                                    const btCollisionObject* body1) {
    // A pair with both sides at rest cannot change: its manifold keeps the last contact points,
    // so a resting contact is neither lost nor found again, and Bullet's work is skipped.
    if (!body0 || !body1) return false;
    Side a = SideOf(*body0), b = SideOf(*body1);
    if (!Allowed(a, b)) return false;
    return !(AtRest(a, *body0) && AtRest(b, *body1));
}

}  // namespace engine::physics_detail
