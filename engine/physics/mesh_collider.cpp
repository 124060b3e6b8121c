/*
 * Checks a triangle list, keeps it as a shared, unchanging mesh and wraps that in a scaled Bullet
 * shape on request. SetMesh replaces the mesh whole or not at all, and a rebuild at another scale
 * reuses the same mesh.
 */
#include "engine/physics/mesh_collider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/triangle_mesh.h"

namespace engine {

// A rejected list leaves the new collider without a mesh, and only the log tells, as the result of
// SetMesh is not passed on.
MeshCollider::MeshCollider(std::vector<Vector3> vertices, std::vector<int> triangles) {
    SetMesh(std::move(vertices), std::move(triangles));
}

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    // Only a created component is known to sit on an object.
    auto where = [&] { return awakened() ? " on \"" + gameObject().name() + "\"" : std::string(); };
    if (triangles.size() % 3 != 0) {
        Log::Error("mesh collider" + where() + ": " + std::to_string(triangles.size()) +
                   " triangle indices are not whole triangles; the mesh is unchanged");
        return false;
    }
    // All indices are checked before anything is stored, so a bad last one still leaves the old
    // mesh in place. With 4 vertices, 0 to 3 are valid.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        int index = triangles[i];
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Log::Error("mesh collider" + where() + ": triangle index " + std::to_string(i) +
                       " is " + std::to_string(index) + ", outside the " +
                       std::to_string(vertices.size()) + " vertices; the mesh is unchanged");
            return false;
        }
    }
    // A new object rather than an edit of the old one, which an earlier Bullet shape may still be
    // using until it is replaced.
    mesh_ = std::make_shared<const physics_detail::TriangleMesh>(std::move(vertices),
                                                                 std::move(triangles));
    ShapeChanged();
    return true;
}

const std::vector<Vector3>& MeshCollider::vertices() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::vector<Vector3> none;
    return mesh_ ? mesh_->vertices() : none;
}

const std::vector<int>& MeshCollider::triangles() const {
    static const std::vector<int> none;
    return mesh_ ? mesh_->triangles() : none;
}

namespace {

// Keeps the shared mesh alive for as long as Bullet uses its tree.
class OwningScaledMesh final : public btScaledBvhTriangleMeshShape {
  public:
    // The base is initialised first and reads the tree through the parameter; only then is the
    // pointer moved into `mesh_`.
    OwningScaledMesh(std::shared_ptr<const physics_detail::TriangleMesh> mesh,
                     const btVector3& scale)
        : btScaledBvhTriangleMeshShape(mesh->shape(), scale), mesh_(std::move(mesh)) {}

  private:
    std::shared_ptr<const physics_detail::TriangleMesh> mesh_;
};

}  // namespace

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& lossyScale) const {
    if (!mesh_ || !mesh_->shape()) return nullptr;
    // The scale keeps its sign, unlike for boxes and capsules, so a mirrored object gets a
    // mirrored mesh.
    return std::make_unique<OwningScaledMesh>(mesh_, physics_detail::ToBullet(lossyScale));
}

}  // namespace engine
