/*
 * Holds a body's settings and passes them to Bullet while the component is registered with a
 * physics world. A non-null entry_ marks that state: setters then store the value and also act on
 * the Bullet body or its world, and without it they change only the fields. Velocities are read
 * from Bullet when there is an entry, since the simulation changes them there, and from the fields
 * otherwise. Kinematic bodies ignore velocity and force calls.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/physics_entries.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::ToBullet;
using physics_detail::ToEngine;

// Velocities come through the accessors, so copying a simulated body takes its present motion
// rather than the source's stored fields.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour<Rigidbody>(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      freezeRotation_(other.freezeRotation_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    // Going through the entry reaches the world that holds this body, even if another world is
    // current by now.
    if (entry_) entry_->physics->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Current().AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (entry_) entry_->physics->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
    // Zero or negative mass would make the body immovable or explode; keep it tiny instead.
    mass_ = std::max(mass, 1e-7f);
    if (entry_) entry_->physics->UpdateMass(*entry_);
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    if (entry_) entry_->physics->ApplyDamping(*entry_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    if (entry_) entry_->physics->ApplyDamping(*entry_);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    // Must happen here directly: with isKinematic_ now possibly true, SetVelocity would return
    // without clearing anything.
    velocity_ = angularVelocity_ = Vector3(0, 0, 0);
    if (entry_) entry_->physics->BodyKindChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    if (entry_) {
        entry_->physics->ApplyGravity(*entry_);
        // A sleeping body would otherwise stay at rest despite the new gravity setting.
        entry_->physics->Wake(*entry_);
    }
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    // Relies on freezeRotation_ being set already. The zero angular factor below then keeps
    // torques from starting a new spin.
    if (freeze) SetAngularVelocity(Vector3(0, 0, 0));
    if (entry_) entry_->body->setAngularFactor(freeze ? 0 : 1);
}

Vector3 Rigidbody::velocity() const {
    return entry_ ? ToEngine(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    velocity_ = velocity;
    if (!entry_) return;
    entry_->body->setLinearVelocity(ToBullet(velocity));
    // Slowing a body below its sleeping speed must not keep it awake: a damper easing a
    // resting figure every step would never let it sleep.
    if (glm::length(velocity) >= entry_->body->getLinearSleepingThreshold())
        entry_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return entry_ ? ToEngine(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (isKinematic_) return;
    angularVelocity_ = freezeRotation_ ? Vector3(0, 0, 0) : velocity;
    if (!entry_) return;
    entry_->body->setAngularVelocity(ToBullet(angularVelocity_));
    if (glm::length(angularVelocity_) >= entry_->body->getAngularSleepingThreshold())
        entry_->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    if (!entry_) {
        // With no body, only the instant modes count: an impulse of 4 on mass 2 adds 2 to the
        // speed. Force and Acceleration need a step to act over, so they are dropped.
        if (mode == ForceMode::Impulse)
            velocity_ += force / mass_;
        else if (mode == ForceMode::VelocityChange)
            velocity_ += force;
        return;
    }
    btRigidBody& body = *entry_->body;
    // Bullet's force and impulse calls do not wake a sleeping body themselves.
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: acceleration 2 at
            // mass 3 is applied as force 6.
            body.applyCentralForce(ToBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBullet(force));
            break;
    }
}

void Rigidbody::Sleep() {
    if (!entry_ || isKinematic_) return;
    btRigidBody& body = *entry_->body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    // Forces gathered earlier for the next step must not push the body later.
    body.clearForces();
    body.setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::IsSleeping() const {
    return entry_ && !isKinematic_ && entry_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (entry_) entry_->physics->Wake(*entry_);
}

}  // namespace engine
