#pragma once
// The physics of one world on Bullet: rigid bodies and colliders of the live objects, stepped
// once per fixed step after FixedUpdate, with the trigger and collision hooks delivered then.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/index_set.h"
#include "engine/physics/physics.h"

class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btConvexShape;

namespace engine {

namespace physics_detail {
struct BodyEntry;
struct ColliderEntry;
class CollisionConfiguration;
class ContactTracker;
class PairDispatcher;
class PairFilter;
}  // namespace physics_detail

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldService {
  public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    // The current world's physics, made on first use.
    static PhysicsWorld& Current();

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    // One step of `dt` seconds: transforms to bodies, the simulation, bodies back to their
    // transforms, then the trigger and collision hooks. The world calls it each fixed step.
    void Step(float dt);
    // Puts bodies and colliders where their transforms are now.
    void SyncTransforms();
    void SyncTransforms(int layerMask);

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                 float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                    float maxDistance, int layerMask, QueryTriggerInteraction triggers);
    bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                 RaycastHit* hit, const Quaternion& orientation, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

  private:
    friend class Collider;
    friend class Rigidbody;
    friend struct physics_detail::BodyEntry;
    friend struct physics_detail::ColliderEntry;
    using BodyEntry = physics_detail::BodyEntry;
    using ColliderEntry = physics_detail::ColliderEntry;

    // Registration, from the components' OnEnable and OnDisable.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // For a collider torn down without OnDisable: its pairs end unannounced.
    void DropCollider(Collider& collider);
    void Remove(Collider& collider, bool ownSideToo, bool announce);
    // Shape or trigger change; `endContacts` ends its pairs as a removal would.
    void ColliderChanged(Collider& collider, bool endContacts);
    void AddBody(Rigidbody& rigidbody);
    void RemoveBody(Rigidbody& rigidbody);
    void BodyKindChanged(Rigidbody& rigidbody);

    void AddBodyToBullet(BodyEntry& entry);
    void ApplyGravity(BodyEntry& entry);
    void ApplyDamping(BodyEntry& entry);
    void UpdateMass(BodyEntry& entry);
    void Reinsert(ColliderEntry& entry);
    void ReinsertBody(BodyEntry& entry);
    void SetKinematicActivity(BodyEntry& entry);
    void Wake(BodyEntry& entry);
    void WakeTouching(const btCollisionObject& object);

    // Builds what waits to be built: new colliders, new attachments, mass of changed bodies.
    void Flush();
    void MarkPending(ColliderEntry& entry, bool rebuild);
    void MarkSubtreePending(const Transform& root);
    BodyEntry* NearestBody(const Collider& collider) const;
    void Build(ColliderEntry& entry);
    void Unbuild(ColliderEntry& entry);

    // What may have moved since its last sync, by list index.
    void MarkMoved(const ColliderEntry& entry);
    void Watch(TransformWatcher& watcher, Transform& transform, bool& watching);
    void Unwatch(TransformWatcher& watcher, Transform& transform, bool& watching);

    void SyncBody(BodyEntry& entry);
    void SyncCollider(ColliderEntry& entry);
    void WriteBackAll();
    void WriteBack(BodyEntry& entry);
    void GatherContacts();

    bool Sweep(const btConvexShape& shape, const Vector3& origin, const Quaternion& rotation,
               const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
               QueryTriggerInteraction triggers);

    World& world_;
    int system_ = 0;
    Vector3 gravity_{0, -9.81f, 0};
    std::uint64_t nextId_ = 1;
    std::unique_ptr<physics_detail::CollisionConfiguration> configuration_;
    std::unique_ptr<physics_detail::PairDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<physics_detail::PairFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<physics_detail::ContactTracker> contacts_;

    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<ColliderEntry*> pending_;
    physics_detail::IndexSet movedBodies_;
    physics_detail::IndexSet movedColliders_;
    bool massDirty_ = false;
    std::size_t lastTouchCount_ = 0;
};

}  // namespace engine
