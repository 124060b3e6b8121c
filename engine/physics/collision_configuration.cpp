#include "engine/physics/collision_configuration.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>

namespace engine::physics_detail {

namespace {

// A level touches a few dozen pairs at once; Bullet's default pools hold 4,096 of each (4 MB
// before the first step). Past the pool Bullet allocates from the heap, so this only trims.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

CollisionConfiguration::CollisionConfiguration()
    : btDefaultCollisionConfiguration(SmallPools()),
      convexTriangle_(std::make_unique<btConvexConvexAlgorithm::CreateFunc>(m_pdSolver)) {
    convexTriangle_->m_numPerturbationIterations = 3;
    convexTriangle_->m_minimumPointsPerturbationThreshold = 3;
}

btCollisionAlgorithmCreateFunc* CollisionConfiguration::getCollisionAlgorithmCreateFunc(
    int proxyType0, int proxyType1) {
    bool triangle0 = proxyType0 == TRIANGLE_SHAPE_PROXYTYPE;
    bool triangle1 = proxyType1 == TRIANGLE_SHAPE_PROXYTYPE;
    int other = triangle0 ? proxyType1 : proxyType0;
    if (triangle0 != triangle1 && btBroadphaseProxy::isConvex(other) &&
        other != SPHERE_SHAPE_PROXYTYPE)
        return convexTriangle_.get();
    return btDefaultCollisionConfiguration::getCollisionAlgorithmCreateFunc(proxyType0, proxyType1);
}

}  // namespace engine::physics_detail
