#pragma once
// Bullet's dynamic-tree broadphase with its set of resting objects kept balanced.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine::physics_detail {

// Bullet moves an object that stopped moving into the fixed set one insertion at a time;
// objects along a track then form a chain as deep as the track is long, which every ray,
// sweep and moving box walks. After a step that moved objects in, the set is rebuilt top
// down, which no later step repeats until the next arrival.
class BalancedBroadphase final : public btDbvtBroadphase {
  public:
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
};

}  // namespace engine::physics_detail
