#pragma once
// Triangle data shared by the copies of a mesh collider, with Bullet's tree over it built once.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <memory>
#include <vector>

#include "engine/core/transform.h"

namespace engine::physics_detail {

class TriangleMesh {
  public:
    // The indices must be whole triangles of valid vertex indices.
    TriangleMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    TriangleMesh(const TriangleMesh&) = delete;
    TriangleMesh& operator=(const TriangleMesh&) = delete;

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    // Null for a mesh without triangles.
    btBvhTriangleMeshShape* shape() const { return shape_.get(); }

  private:
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
    std::unique_ptr<btTriangleIndexVertexArray> arrays_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine::physics_detail
