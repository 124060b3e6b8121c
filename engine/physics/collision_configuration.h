#pragma once
// Bullet's default collision set-up, with one change: a convex shape meeting a triangle of a
// mesh collects several contact points per step. With one point a box on a large triangle
// rocks, slides and walks off the track; spheres keep their own exact algorithm.
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>

#include <memory>

namespace engine::physics_detail {

class CollisionConfiguration final : public btDefaultCollisionConfiguration {
  public:
    CollisionConfiguration();
    btCollisionAlgorithmCreateFunc* getCollisionAlgorithmCreateFunc(int proxyType0,
                                                                    int proxyType1) override;

  private:
    std::unique_ptr<btConvexConvexAlgorithm::CreateFunc> convexTriangle_;
};

}  // namespace engine::physics_detail
