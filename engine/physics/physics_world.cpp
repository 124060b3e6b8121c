/*
 * Mirrors colliders and rigid bodies into a Bullet world and brings the results back. A change
 * marks entries as pending or moved; Flush builds the pending ones, either as children of the
 * nearest body's compound or as static objects of their own, and a sync copies moved transforms
 * in. Step runs the sync, one Bullet step, the write-back of dynamic poses and the gathering of
 * contacts, in that order. Entries live in two lists and know their own index, which the moved
 * sets use, so additions and removals have to keep all of these in agreement.
 */
#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/balanced_broadphase.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_configuration.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/pair_filter.h"
#include "engine/physics/physics_entries.h"
#include "engine/physics/rigidbody.h"

namespace engine {

using namespace physics_detail;

namespace {

// Solid contacts closer than this begin a collision; triggers need a true overlap.
constexpr float kContactOffset = 0.01f;
constexpr float kFriction = 0.6f;
// Slow enough for this long (Bullet's two seconds) and a body falls asleep.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
// Every object is in every group, so Bullet's group masks refuse nothing and the choice of pairs
// is left to PairFilter and PairDispatcher. Without explicit groups Bullet would sort static and
// kinematic bodies into groups of its own.
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;

btTransform WorldPose(const Transform& transform, const Vector3& center) {
    return ToBullet(transform.TransformPoint(center), transform.rotation());
}

// The collider's pose as seen from the body. With the body at (10, 0, 0) unturned and the centre
// at (12, 0, 0) the child sits at (2, 0, 0). The offset keeps its world length, since the compound
// itself carries no scale.
btTransform ChildPose(const Transform& body, const Transform& transform, const Vector3& center) {
    Quaternion inverse = glm::inverse(body.rotation());
    Vector3 position = inverse * (transform.TransformPoint(center) - body.position());
    return ToBullet(position, glm::normalize(inverse * transform.rotation()));
}

// Bullet's damping keeps (1 - d)^dt of the speed; drag keeps 1 / (1 + drag × step).
float Damping(float drag) {
    // With drag 1 and a step of 0.02 each step keeps 1 / 1.02, about 0.980. Raised to 1 / 0.02 =
    // 50 that is about 0.372 for a second, so the damping is about 0.628, and Bullet's 0.372^0.02
    // gives 0.980 again. Negative drag counts as zero.
    float keptPerStep = 1.0f / (1.0f + std::max(0.0f, drag) * Time::fixedDeltaTime());
    return 1.0f - std::pow(keptPerStep, 1.0f / Time::fixedDeltaTime());
}

std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    auto broadphase = std::make_unique<BalancedBroadphase>();
    // Boxes of moving objects are stretched ahead of them, so a trigger carried along the
    // track re-sorts itself every few steps rather than every step.
    broadphase->setVelocityPrediction(1);
    return broadphase;
}

// Removes an entry without shifting the rest: the last one fills the hole. With four entries,
// removing index 1 puts entry 3 at index 1, and its place in the moved set has to follow or a sync
// would look up the wrong entry. The removed entry is destroyed here, so callers must not touch it
// afterwards.
template <class T>
void SwapRemove(std::vector<std::unique_ptr<T>>& list, T& entry, IndexSet& moved) {
    std::size_t at = entry.index;
    moved.Erase(at);
    if (at != list.size() - 1) {
        moved.MoveInto(list.size() - 1, at);
        list[at] = std::move(list.back());
        list[at]->index = at;
    }
    list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      configuration_(std::make_unique<CollisionConfiguration>()),
      dispatcher_(std::make_unique<PairDispatcher>(configuration_.get())),
      broadphase_(MakeBroadphase()),
      filter_(std::make_unique<PairFilter>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                          solver_.get(), configuration_.get())),
      contacts_(std::make_unique<ContactTracker>()) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    dynamics_->setGravity(ToBullet(gravity_));
    // Lone colliders are placed by hand when their transform moves; the rest stay put.
    dynamics_->setForceUpdateAllAabbs(false);
    system_ = world_.AddSystem(FramePhase::PhysicsStep, [this] { Step(Time::fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // The step's callback holds `this`, so it has to go before anything it uses.
    world_.RemoveSystem(system_);
    // Objects are gone by now; this only guards against a component that outlived them.
    for (auto& entry : colliders_) {
        Unbuild(*entry);
        Unwatch(*entry, *entry->transform, entry->watching);
        // A component that still exists must not keep a pointer to an entry about to be destroyed.
        if (entry->ref) entry->collider->entry_ = nullptr;
    }
    for (auto& body : bodies_) {
        dynamics_->removeRigidBody(body->body.get());
        Unwatch(*body, *body->transform, body->watching);
        if (body->ref) body->rigidbody->entry_ = nullptr;
    }
}

PhysicsWorld& PhysicsWorld::Current() {
    return World::Current().Service<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(ToBullet(gravity));
    // Bodies opt out of the world's gravity and carry their own, so each has to be given the new
    // value. Sleeping ones are woken, as they would not otherwise respond.
    for (auto& body : bodies_) {
        ApplyGravity(*body);
        body->body->activate();
    }
}

// Registration

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.entry_) return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->physics = this;
    entry->collider = &collider;
    entry->transform = &collider.transform();
    entry->ref = &collider;
    // One counter serves colliders and bodies and only counts up, so a lower id means added
    // earlier. Contact pairs and overlap results are ordered by it.
    entry->id = nextId_++;
    entry->index = colliders_.size();
    entry->owner.collider = entry.get();
    collider.entry_ = entry.get();
    Watch(*entry, *entry->transform, entry->watching);
    MarkPending(*entry, false);
    colliders_.push_back(std::move(entry));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    // Only a collider switched off itself still hears of its pairs ending; one whose object
    // goes inactive or is destroyed does not.
    Remove(collider, !collider.enabled(), true);
}

void PhysicsWorld::DropCollider(Collider& collider) {
    Remove(collider, false, false);
}

void PhysicsWorld::Remove(Collider& collider, bool ownSideToo, bool announce) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    Unbuild(*entry);
    // The pending list holds raw pointers, so a waiting entry has to leave it before being
    // destroyed.
    if (entry->pending) std::erase(pending_, entry);
    Unwatch(*entry, *entry->transform, entry->watching);
    collider.entry_ = nullptr;
    std::uint64_t id = entry->id;
    SwapRemove(colliders_, *entry, movedColliders_);
    // The world is consistent again before any hook runs.
    if (announce)
        contacts_->Forget(id, collider, ownSideToo);
    else
        contacts_->Drop(id);
}

// There are two ways to take in a change. Ending contacts means removing the collider and adding
// it again, which gives it a new id; otherwise the entry and its id stay and only the shape is
// made again at the next flush.
void PhysicsWorld::ColliderChanged(Collider& collider, bool endContacts) {
    ColliderEntry* entry = collider.entry_;
    if (!entry) return;
    if (endContacts) {
        Remove(collider, true, true);
        // A hook told of the end may have switched the collider off meanwhile.
        if (collider.isActiveAndEnabled() && !collider.entry_) AddCollider(collider);
        return;
    }
    MarkPending(*entry, true);
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
    if (rigidbody.entry_) return;
    auto entry = std::make_unique<BodyEntry>();
    entry->physics = this;
    entry->rigidbody = &rigidbody;
    entry->transform = &rigidbody.transform();
    entry->ref = &rigidbody;
    entry->id = nextId_++;
    entry->index = bodies_.size();
    entry->owner.body = entry.get();
    entry->compound = std::make_unique<btCompoundShape>(true, 0);
    // No motion state is given; SyncBody and WriteBack carry poses across by hand.
    btRigidBody::btRigidBodyConstructionInfo info(rigidbody.mass_, nullptr, entry->compound.get());
    info.m_friction = kFriction;
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserPointer(&entry->owner);
    // Without this flag Bullet would overwrite the body's own gravity with the world's when it is
    // added.
    entry->body->setFlags(entry->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    entry->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    const Transform& transform = rigidbody.transform();
    btTransform pose = ToBullet(transform.position(), transform.rotation());
    entry->body->setWorldTransform(pose);
    entry->body->setInterpolationWorldTransform(pose);
    entry->stamp.Capture(transform);
    entry->lossyScale = transform.lossyScale();
    Watch(*entry, *entry->transform, entry->watching);
    rigidbody.entry_ = entry.get();
    BodyEntry& body = *entry;
    bodies_.push_back(std::move(entry));
    AddBodyToBullet(body);
    // Colliders already live below it now belong to it.
    MarkSubtreePending(transform);
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry_;
    if (!entry) return;
    // Its colliders fall back to a body further up, or become static, at the next flush.
    while (!entry->children.empty()) {
        ColliderEntry& child = *entry->children.back();
        Unbuild(child);
        MarkPending(child, true);
    }
    while (!entry->standalone.empty()) {
        ColliderEntry& lone = *entry->standalone.back();
        Unbuild(lone);
        MarkPending(lone, true);
    }
    // The speeds go back to the component so that a later AddBody can start from them.
    if (!rigidbody.isKinematic_) {
        rigidbody.velocity_ = ToEngine(entry->body->getLinearVelocity());
        rigidbody.angularVelocity_ = ToEngine(entry->body->getAngularVelocity());
    }
    // This has to come before the removal, which throws away the contacts it looks through. Bodies
    // resting on this one would otherwise stay asleep in mid-air.
    WakeTouching(*entry->body);
    dynamics_->removeRigidBody(entry->body.get());
    Unwatch(*entry, *entry->transform, entry->watching);
    rigidbody.entry_ = nullptr;
    SwapRemove(bodies_, *entry, movedBodies_);
}

void PhysicsWorld::BodyKindChanged(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry_;
    if (!entry) return;
    WakeTouching(*entry->body);
    dynamics_->removeRigidBody(entry->body.get());
    AddBodyToBullet(*entry);
    // Pairs are chosen by body kind; the lone colliders pick theirs again.
    for (ColliderEntry* lone : entry->standalone) Reinsert(*lone);
}

void PhysicsWorld::AddBodyToBullet(BodyEntry& entry) {
    Rigidbody& rigidbody = *entry.rigidbody;
    btRigidBody& body = *entry.body;
    // Read before setMassProps, which adds the static mark for mass zero; writing these flags back
    // afterwards takes it off again.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rigidbody.isKinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        // Mass zero marks a body static; a kinematic one must stay among the moving ones.
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        UpdateMass(entry);
        body.setLinearVelocity(ToBullet(rigidbody.velocity_));
        body.setAngularVelocity(ToBullet(rigidbody.angularVelocity_));
    }
    body.setInterpolationWorldTransform(body.getWorldTransform());
    body.setDamping(Damping(rigidbody.drag_), Damping(rigidbody.angularDrag_));
    body.setAngularFactor(rigidbody.freezeRotation_ ? 0 : 1);
    body.clearForces();
    dynamics_->addRigidBody(&body, kAllGroups, kAllGroups);
    ApplyGravity(entry);
    // Forced because a plain setActivationState cannot leave DISABLE_DEACTIVATION, the state a
    // body may still have from being kinematic.
    body.forceActivationState(ACTIVE_TAG);
    SetKinematicActivity(entry);
}

// A kinematic body's activity follows from its shapes, so it is worked out again; waking it like a
// dynamic one could rouse a body that has only triggers.
void PhysicsWorld::Wake(BodyEntry& entry) {
    if (entry.rigidbody->isKinematic_)
        SetKinematicActivity(entry);
    else
        entry.body->activate(true);
}

void PhysicsWorld::SetKinematicActivity(BodyEntry& entry) {
    if (!entry.rigidbody->isKinematic_) return;
    // A kinematic body is driven every step while it has a solid shape; with triggers alone
    // it has nothing to push, and resting keeps it out of Bullet's per-step work.
    entry.body->forceActivationState(entry.children.empty() ? ISLAND_SLEEPING
                                                            : DISABLE_DEACTIVATION);
}

void PhysicsWorld::ApplyGravity(BodyEntry& entry) {
    bool falls = entry.rigidbody->useGravity_ && !entry.rigidbody->isKinematic_;
    entry.body->setGravity(falls ? ToBullet(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::ApplyDamping(BodyEntry& entry) {
    entry.body->setDamping(Damping(entry.rigidbody->drag_), Damping(entry.rigidbody->angularDrag_));
}

void PhysicsWorld::UpdateMass(BodyEntry& entry) {
    // The flag is cleared for kinematic bodies too: their mass stays zero, and AddBodyToBullet
    // calls this again when they turn dynamic.
    entry.massDirty = false;
    if (entry.rigidbody->isKinematic_) return;
    float mass = entry.rigidbody->mass_;
    btVector3 inertia(0, 0, 0);
    // A solid ball has 0.4 × mass × radius², so the 0.1 below matches a radius of 0.5.
    if (entry.children.empty()) {
        // Without solid colliders: a small ball's inertia, so it can still turn.
        inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
    } else {
        entry.compound->calculateLocalInertia(mass, inertia);
    }
    entry.body->setMassProps(mass, inertia);
    entry.body->updateInertiaTensor();
    ApplyGravity(entry);
}

void PhysicsWorld::Reinsert(ColliderEntry& entry) {
    if (!entry.object) return;
    dynamics_->removeCollisionObject(entry.object.get());
    dynamics_->addCollisionObject(entry.object.get(), kAllGroups, kAllGroups);
    entry.object->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::ReinsertBody(BodyEntry& entry) {
    // A new proxy finds its pairs again under the rules that now hold; a body put to sleep
    // stays asleep.
    int state = entry.body->getActivationState();
    dynamics_->removeRigidBody(entry.body.get());
    dynamics_->addRigidBody(entry.body.get(), kAllGroups, kAllGroups);
    entry.body->forceActivationState(state);
    SetKinematicActivity(entry);
}

void PhysicsWorld::WakeTouching(const btCollisionObject& object) {
    // All contact manifolds are searched. One can exist while only the bounding boxes overlap, so
    // those without contact points are passed over.
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const btCollisionObject* other = nullptr;
        if (manifold->getBody0() == &object)
            other = manifold->getBody1();
        else if (manifold->getBody1() == &object)
            other = manifold->getBody0();
        if (other) const_cast<btCollisionObject*>(other)->activate();
    }
}

// Building

void PhysicsWorld::MarkPending(ColliderEntry& entry, bool rebuild) {
    entry.rebuild = entry.rebuild || rebuild;
    if (entry.pending) return;
    entry.pending = true;
    pending_.push_back(&entry);
}

void PhysicsWorld::MarkSubtreePending(const Transform& root) {
    for (Collider* collider : root.gameObject().GetComponentsInChildren<Collider>(true))
        if (collider->entry_) MarkPending(*collider->entry_, false);
}

// Climbs from the collider's own object upwards. A Rigidbody without an entry is passed over, so a
// collider whose own body was removed can still join one higher up.
BodyEntry* PhysicsWorld::NearestBody(const Collider& collider) const {
    for (const Transform* t = &collider.transform(); t; t = t->parent())
        if (Rigidbody* rigidbody = t->gameObject().GetComponent<Rigidbody>())
            if (rigidbody->entry_) return rigidbody->entry_;
    return nullptr;
}

void PhysicsWorld::Flush() {
    while (!pending_.empty()) {
        std::vector<ColliderEntry*> batch;
        // Swapped out so that entries marked while this batch is handled form the next one instead
        // of changing the vector being walked.
        batch.swap(pending_);
        for (ColliderEntry* entry : batch) {
            entry->pending = false;
            bool rebuild =
                entry->rebuild || !entry->built || NearestBody(*entry->collider) != entry->body;
            entry->rebuild = false;
            // SyncCollider skips pending entries, and by then the sync has taken them off its
            // list. Putting the entry back keeps a move made meanwhile from being lost.
            if (!rebuild) {
                // Moves while it waited were left for now.
                MarkMoved(*entry);
                continue;
            }
            Unbuild(*entry);
            Build(*entry);
        }
    }
    // Mass is done once after all building, so a body given ten colliders has its inertia worked
    // out once.
    if (massDirty_) {
        massDirty_ = false;
        for (auto& body : bodies_)
            if (body->massDirty) UpdateMass(*body);
    }
}

// Ends in one of three ways: no shape, a child of the body's compound, or a static object of its
// own. Triggers and concave shapes stand alone even below a body, and then follow through their
// own transform's moves.
void PhysicsWorld::Build(ColliderEntry& entry) {
    Collider& collider = *entry.collider;
    const Transform& transform = *entry.transform;
    BodyEntry* body = NearestBody(collider);
    // Set even if no shape comes out, or each flush that meets the entry would build it again.
    entry.built = true;
    entry.body = body;
    entry.trigger = collider.isTrigger();
    entry.lossyScale = transform.lossyScale();
    entry.shape = collider.CreateShape(entry.lossyScale);
    if (!entry.shape) {
        entry.stamp.Capture(transform);
        return;
    }
    entry.shape->setUserPointer(&entry.owner);
    if (body && !entry.trigger && !collider.concave()) {
        const Transform& bodyTransform = *body->transform;
        // addChildShape appends, so the size before the push is the new index in both lists: with
        // two children already there it is 2.
        entry.childIndex = static_cast<int>(body->children.size());
        body->children.push_back(&entry);
        body->compound->addChildShape(ChildPose(bodyTransform, transform, collider.shapeCenter()),
                                      entry.shape.get());
        entry.stamp.Capture(transform, &bodyTransform);
        body->massDirty = true;
        massDirty_ = true;
        ReinsertBody(*body);
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    entry.object->setCollisionShape(entry.shape.get());
    entry.object->setUserPointer(&entry.owner);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (entry.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry.object->setCollisionFlags(flags);
    entry.object->setFriction(kFriction);
    entry.object->setWorldTransform(WorldPose(transform, collider.shapeCenter()));
    dynamics_->addCollisionObject(entry.object.get(), kAllGroups, kAllGroups);
    // Static objects are kept asleep; Bullet then skips their bounding boxes each step, and
    // SyncCollider updates a box when its collider moves.
    entry.object->setActivationState(ISLAND_SLEEPING);
    entry.stamp.Capture(transform);
    if (body) body->standalone.push_back(&entry);
}

// Undoes Build and leaves the entry ready to be built again; an entry not built is left alone.
// Whatever touches the collider is woken first, while its contacts still exist.
void PhysicsWorld::Unbuild(ColliderEntry& entry) {
    if (!entry.built) return;
    BodyEntry* body = entry.body;
    if (entry.childIndex >= 0 && body) {
        int at = entry.childIndex;
        WakeTouching(*body->body);
        body->compound->removeChildShapeByIndex(at);
        // Bullet moves the last child into the hole; so does the list beside it.
        body->children[at] = body->children.back();
        // With children A, B, C and A removed, C lands at index 0 and has to learn it. If the last
        // child is the one removed it is written to itself, which does no harm as the index is
        // reset below.
        body->children[at]->childIndex = at;
        body->children.pop_back();
        body->compound->recalculateLocalAabb();
        body->massDirty = true;
        massDirty_ = true;
        Wake(*body);
        dynamics_->updateSingleAabb(body->body.get());
    } else if (entry.object) {
        WakeTouching(*entry.object);
        dynamics_->removeCollisionObject(entry.object.get());
        entry.object.reset();
        if (body) std::erase(body->standalone, &entry);
    }
    // Compound and object point to the shape without owning it, so it is freed only after it has
    // left them.
    entry.shape.reset();
    entry.childIndex = -1;
    entry.body = nullptr;
    entry.built = false;
    entry.stamp.Clear();
}

// Transforms in, poses out

void PhysicsWorld::Watch(TransformWatcher& watcher, Transform& transform, bool& watching) {
    if (watching) return;
    transform.AddWatcher(watcher);
    watching = true;
}

void PhysicsWorld::Unwatch(TransformWatcher& watcher, Transform& transform, bool& watching) {
    // A transform already destroyed has let go of its watchers.
    if (!watching) return;
    transform.RemoveWatcher(watcher);
    watching = false;
}

void PhysicsWorld::MarkMoved(const ColliderEntry& entry) {
    movedColliders_.Insert(entry.index);
}

void PhysicsWorld::SyncTransforms() {
    Flush();
    // In list order, as a pass over every entry would go.
    movedBodies_.Drain([this](std::size_t index) {
        SyncBody(*bodies_[index]);
        return true;
    });
    movedColliders_.Drain([this](std::size_t index) {
        SyncCollider(*colliders_[index]);
        return true;
    });
    Transform::RearmWatchers();
    Flush();  // what the moves sent back for a rebuild
}

void PhysicsWorld::SyncTransforms(int layerMask) {
    LayerMask mask(layerMask);
    auto onMask = [&mask](const ColliderEntry* entry) {
        return entry && mask.Contains(entry->collider->gameObject().layer());
    };
    Flush();
    movedBodies_.Drain([&](std::size_t index) {
        BodyEntry& body = *bodies_[index];
        // Returning false keeps the body on the moved list for a later sync. A body with only lone
        // colliders always stays here, as those are handled by the pass below.
        if (!std::any_of(body.children.begin(), body.children.end(), onMask)) return false;
        SyncBody(body);
        return true;
    });
    movedColliders_.Drain([&](std::size_t index) {
        ColliderEntry& collider = *colliders_[index];
        if (!onMask(&collider)) return false;
        SyncCollider(collider);
        return true;
    });
    Transform::RearmWatchers();
    Flush();
}

void PhysicsWorld::SyncBody(BodyEntry& entry) {
    const Transform& transform = *entry.transform;
    // WriteBack's own writes land the body on the moved list as well; they end here because the
    // stamp was taken after them.
    if (entry.stamp.Compare(transform) == TransformStamp::Change::None) return;
    entry.stamp.Capture(transform);
    Vector3 scale = transform.lossyScale();
    if (scale != entry.lossyScale) {
        entry.lossyScale = scale;
        // Scale is built into the shapes, so the children must be made again. Lone colliders
        // compare their own scale in SyncCollider.
        for (ColliderEntry* child : entry.children) MarkPending(*child, true);
    }
    btTransform pose = ToBullet(transform.position(), transform.rotation());
    btRigidBody& body = *entry.body;
    body.setWorldTransform(pose);
    // A kinematic body is driven from where it was to the new pose during the step;
    // a dynamic one is put there at once.
    if (!entry.rigidbody->isKinematic_) {
        body.setInterpolationWorldTransform(pose);
        body.activate(true);
    }
    if (!entry.children.empty()) dynamics_->updateSingleAabb(&body);
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    if (!entry.built || !entry.shape || entry.pending) return;
    Collider& collider = *entry.collider;
    const Transform& transform = *entry.transform;
    if (entry.childIndex >= 0) {
        BodyEntry& body = *entry.body;
        const Transform& bodyTransform = *body.transform;
        // Compared relative to the body, so a figure that moves as a whole leaves its children
        // unchanged.
        auto change = entry.stamp.Compare(transform, &bodyTransform);
        if (change == TransformStamp::Change::None) return;
        if (change == TransformStamp::Change::Reparented ||
            transform.lossyScale() != entry.lossyScale) {
            MarkPending(entry, true);
            return;
        }
        entry.stamp.Capture(transform, &bodyTransform);
        body.compound->updateChildTransform(
            entry.childIndex, ChildPose(bodyTransform, transform, collider.shapeCenter()), true);
        Wake(body);
        dynamics_->updateSingleAabb(body.body.get());
        return;
    }
    auto change = entry.stamp.Compare(transform);
    if (change == TransformStamp::Change::None) return;
    // A lone collider moved to another parent under the same body needs only a new pose; it is
    // rebuilt when its nearest body or its scale differs.
    if ((change == TransformStamp::Change::Reparented && NearestBody(collider) != entry.body) ||
        transform.lossyScale() != entry.lossyScale) {
        MarkPending(entry, true);
        return;
    }
    entry.stamp.Capture(transform);
    entry.object->setWorldTransform(WorldPose(transform, collider.shapeCenter()));
    dynamics_->updateSingleAabb(entry.object.get());
}

void PhysicsWorld::WriteBack(BodyEntry& entry) {
    Transform& transform = *entry.transform;
    const btTransform& pose = entry.body->getWorldTransform();
    transform.SetPosition(ToEngine(pose.getOrigin()));
    transform.SetRotation(ToEngine(pose.getRotation()));
}

// The step

void PhysicsWorld::Step(float dt) {
    SyncTransforms();
    for (auto& body : bodies_) {
        // The solver changes speeds during the step, so the ones contacts are to report are kept
        // beforehand.
        body->velocityBeforeStep = ToEngine(body->body->getLinearVelocity());
        // Bullet drives only the kinematic bodies it simulates; the resting ones still
        // learn the speed they were moved at.
        if (body->rigidbody->isKinematic_ && body->children.empty())
            body->body->saveKinematicState(dt);
    }
    // With zero substeps Bullet advances by exactly `dt` in one go and keeps no leftover time.
    dynamics_->stepSimulation(dt, 0);
    WriteBackAll();
    GatherContacts();
}

void PhysicsWorld::WriteBackAll() {
    // Parents first: placing a parent carries its children along, and each child is then put
    // back where its own body is (rag doll limbs nest their bodies). A resting child that was
    // carried off is put back too.
    std::vector<std::pair<int, BodyEntry*>> dynamic;
    for (auto& body : bodies_) {
        if (body->rigidbody->isKinematic_) {
            // A kinematic body's speed is worked out from how far it was driven in this step, so
            // it is read afterwards and replaces the value saved before.
            body->velocityBeforeStep = ToEngine(body->body->getLinearVelocity());
            continue;
        }
        int depth = 0;
        for (const Transform* t = body->transform->parent(); t; t = t->parent()) ++depth;
        dynamic.emplace_back(depth, body.get());
    }
    std::stable_sort(dynamic.begin(), dynamic.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<BodyEntry*> written;
    for (auto& [depth, body] : dynamic) {
        const Transform& transform = *body->transform;
        // Sleeping bodies are skipped unless the transform no longer fits the stamp, as happens
        // when a parent written earlier in this loop carried it off.
        if (!body->body->isActive() &&
            body->stamp.Compare(transform) == TransformStamp::Change::None)
            continue;
        WriteBack(*body);
        written.push_back(body);
    }
    // Stamps only once every pose is final: a parent's move must not read as a move by game code.
    for (BodyEntry* body : written) body->stamp.Capture(*body->transform);
}

void PhysicsWorld::GatherContacts() {
    std::vector<Touch> touches;
    touches.reserve(lastTouchCount_ + 8);
    auto velocityOf = [](const ColliderEntry& entry) {
        return entry.body ? entry.body->velocityBeforeStep : Vector3(0, 0, 0);
    };
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            ColliderEntry* first = ResolveCollider(*manifold->getBody0(), point.m_index0);
            ColliderEntry* second = ResolveCollider(*manifold->getBody1(), point.m_index1);
            if (!first || !second || first == second || !PairAllowed(*first, *second)) continue;
            // The lower id goes first, so a pair looks the same whichever side Bullet lists first:
            // ids 9 and 4 give a = 4, b = 9.
            bool swapped = first->id > second->id;
            ColliderEntry& a = swapped ? *second : *first;
            ColliderEntry& b = swapped ? *first : *second;
            // Points of one manifold mostly share a pair; the tracker merges the rest.
            if (touches.empty() || touches.back().idA != a.id || touches.back().idB != b.id) {
                Touch touch;
                touch.idA = a.id;
                touch.idB = b.id;
                touch.a = a.collider;
                touch.b = b.collider;
                touch.trigger = a.trigger || b.trigger;
                touch.velocityA = velocityOf(a);
                touch.velocityB = velocityOf(b);
                touches.push_back(std::move(touch));
            }
            Touch& touch = touches.back();
            float distance = point.getDistance();
            // At a distance of 0.005 a solid pair begins but a trigger pair does not. A solid pair
            // at 0.02 is still recorded, only without `entering`.
            if (distance <= (touch.trigger ? 0.0f : kContactOffset)) touch.entering = true;
            if (touch.trigger) continue;
            // Bullet's normal points from the manifold's second body towards its first.
            Vector3 normal = ToEngine(point.m_normalWorldOnB);
            // The normal has to point towards `a`, so it turns round with the pair.
            if (swapped) normal = -normal;
            Vector3 where =
                (ToEngine(point.getPositionWorldOnA()) + ToEngine(point.getPositionWorldOnB())) *
                0.5f;
            touch.contactsOnA.push_back({where, normal, distance});
            // Summed over the pair's points: impulses 2 and 3 along one normal give 5 along it.
            // Friction is not included.
            touch.impulseOnA += normal * point.getAppliedImpulse();
        }
    }
    lastTouchCount_ = touches.size();
    contacts_->Update(std::move(touches));
}

}  // namespace engine
