#pragma once
// A triangle mesh in the object's local space, for static surfaces such as the track. It never
// becomes part of a moving body's shape: under a Rigidbody it follows the body on its own.
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

namespace physics_detail {
class TriangleMesh;
}

class MeshCollider final : public Behaviour<MeshCollider, Collider> {
  public:
    MeshCollider() = default;
    MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles);

    // Triangles are index triples into `vertices`. A count that is not a multiple of three or
    // an index out of range is logged and the mesh is left as it was. Copies share the mesh.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
    const std::vector<Vector3>& vertices() const;
    const std::vector<int>& triangles() const;

  protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) const override;
    bool concave() const override { return true; }

  private:
    std::shared_ptr<const physics_detail::TriangleMesh> mesh_;
};

}  // namespace engine
