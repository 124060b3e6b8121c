#pragma once
// Components: the behaviour attached to game objects, and the hooks the engine calls.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class Collision;
class Routine;
class RoutineHandle;

// Per-frame hooks a class really overrides; the rest are never called.
enum HookBits : std::uint32_t {
    kHookUpdate = 1u << 0,
    kHookLateUpdate = 1u << 1,
    kHookFixedUpdate = 1u << 2,
};

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Hooks, in the order the engine calls them.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Leaves the FixedUpdate, Update and LateUpdate passes until ResumeUpdates, for a
    // behaviour with nothing to do for a while; whoever resumes it must do so before the pass
    // in which it has work again (a resume from within a pass counts from that kind of pass's
    // next run).
    void SuspendUpdates();
    void ResumeUpdates();
    bool updatesSuspended() const { return updatesSuspended_; }

    // Routines run until they end, are stopped, or this component's object is
    // destroyed or deactivated.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& routine);
    void StopAllCoroutines();

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual std::uint32_t Hooks() const { return 0; }

    // Engine bookkeeping.
    int executionOrder() const { return executionOrder_; }
    std::uint64_t creationSequence() const { return sequence_; }
    bool awakened() const { return awakened_; }
    bool started() const { return started_; }
    bool destroyed() const { return destroyed_; }

  protected:
    Component() = default;
    Component(const Component& other);

  private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awakened_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool enableNotified_ = false;  // OnEnable ran without a matching OnDisable
    bool updatesSuspended_ = false;
    std::uint32_t listedIn_ = 0;  // HookBits of the world's hook lists that hold it
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;
};

template <class D>
constexpr std::uint32_t HooksOverriddenBy() {
    std::uint32_t hooks = 0;
    if constexpr (!std::is_same_v<decltype(&D::Update), void (Component::*)()>)
        hooks |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&D::LateUpdate), void (Component::*)()>)
        hooks |= kHookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&D::FixedUpdate), void (Component::*)()>)
        hooks |= kHookFixedUpdate;
    return hooks;
}

// Base for concrete components: supplies copying (for Instantiate) and the hook mask.
// A derived component of a component class names that class as Base.
template <class Derived, class Base = Component>
class Behaviour : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    std::uint32_t Hooks() const override { return HooksOverriddenBy<Derived>(); }
};

// Lower runs first; classes without an entry run at 0, ties by creation order.
class ExecutionOrder {
  public:
    static void Set(std::type_index type, int order);
    template <class T>
    static void Set(int order) {
        Set(std::type_index(typeid(T)), order);
    }
    static int Of(std::type_index type);
};

}  // namespace engine
