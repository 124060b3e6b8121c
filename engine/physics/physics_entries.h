#pragma once
// What the physics world keeps per rigid body and per collider, next to Bullet's objects.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/transform_stamp.h"

namespace engine {
class Collider;
class Rigidbody;
class PhysicsWorld;
}  // namespace engine

namespace engine::physics_detail {

struct BodyEntry;
struct ColliderEntry;

// Bullet objects point back here through their user pointer.
struct ObjectOwner {
    BodyEntry* body = nullptr;          // set on a body's compound object
    ColliderEntry* collider = nullptr;  // set on a collider that stands on its own
};

enum class BodyKind { None, Kinematic, Dynamic };

// Both kinds of entry watch their transform: a write there or above puts the entry on the
// world's moved list, and a sync compares only what is on it.
struct BodyEntry final : TransformWatcher {
    void TransformWritten() override;
    void TransformGone() override { watching = false; }
    PhysicsWorld* physics = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;  // the object's, fixed for its life
    Ref<Rigidbody> ref;
    std::uint64_t id = 0;
    std::size_t index = 0;  // in PhysicsWorld's list
    ObjectOwner owner;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> children;    // by compound child index
    std::vector<ColliderEntry*> standalone;  // triggers and concave colliders attached here
    TransformStamp stamp;
    Vector3 lossyScale{1, 1, 1};
    Vector3 velocityBeforeStep{0, 0, 0};
    bool massDirty = true;
    bool watching = false;
    BodyKind kind() const;
};

struct ColliderEntry final : TransformWatcher {
    void TransformWritten() override;
    void TransformGone() override { watching = false; }
    PhysicsWorld* physics = nullptr;
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the object's, fixed for its life
    Ref<Collider> ref;
    std::uint64_t id = 0;
    std::size_t index = 0;  // in PhysicsWorld's list
    ObjectOwner owner;
    BodyEntry* body = nullptr;  // the attached rigid body, if any
    int childIndex = -1;        // in the body's compound, or -1 when standing alone
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // when standing alone
    TransformStamp stamp;         // to the root when alone, to the body when in its compound
    bool built = false;           // shape made and placed in Bullet
    bool pending = false;         // in the list of colliders to build at the next flush
    bool rebuild = false;         // the shape or the attachment must be made again
    Vector3 lossyScale{1, 1, 1};  // the shape was made at
    bool trigger = false;         // as built
    bool watching = false;
    BodyKind bodyKind() const { return body ? body->kind() : BodyKind::None; }
};

// The collider behind a Bullet object; `childIndex` picks among a body's compound children.
ColliderEntry* ResolveCollider(const btCollisionObject& object, int childIndex);

}  // namespace engine::physics_detail
