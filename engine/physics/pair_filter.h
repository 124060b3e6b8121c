#pragma once
// Which pairs of Bullet objects are worth testing. A pair needs a rigid body on one side, as
// in common engines: a trigger counts any body (kinematic too); a solid pair needs a body
// that moves by itself. Colliders of one body never pair with each other.
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include "engine/physics/physics_entries.h"

namespace engine::physics_detail {

// Rule for two objects, each seen through its owner (a body's compound or a lone collider).
bool PairAllowed(const btCollisionObject& a, const btCollisionObject& b);
// Rule for two colliders already resolved from a contact.
bool PairAllowed(const ColliderEntry& a, const ColliderEntry& b);

class PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

class PairDispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;
};

}  // namespace engine::physics_detail
