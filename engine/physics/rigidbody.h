#pragma once
// A rigid body: gives its object and the colliders below it mass, velocity and gravity.
// Game code may move the object's transform at any time: a dynamic body is teleported there,
// a kinematic one is driven there during the next step (so it pushes what it meets).
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

namespace physics_detail {
struct BodyEntry;
}
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the next physics step
    Acceleration,    // metres per second squared, over the next step, whatever the mass
    Impulse,         // newton-seconds, at once: velocity changes by impulse / mass
    VelocityChange,  // metres per second, at once, whatever the mass
};

class Rigidbody final : public Behaviour<Rigidbody> {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void SetMass(float mass);
    // Share of speed lost per second, as 1 / (1 + drag × dt) each step.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool isKinematic() const { return isKinematic_; }
    // Either way the body starts at rest; a kinematic body ignores forces and gravity.
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // World units per second; a kinematic body reports the speed it was driven at.
    Vector3 velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about each world axis.
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);

    // Ignored by kinematic bodies, and by bodies not in the simulation apart from
    // the modes that change velocity at once.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Sleeping bodies rest at zero speed until touched, moved, pushed or woken.
    void Sleep();
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    void Apply();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    physics_detail::BodyEntry* entry_ = nullptr;
};

}  // namespace engine
