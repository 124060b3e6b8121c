#pragma once
// A world stepped one physics step per frame, and a component that records contact hooks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::test {

class PhysicsTest : public ::testing::Test {
  protected:
    // Each frame lasts exactly one physics step.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) world.Frame(Time::fixedDeltaTime());
    }
    GameObject& Make(const std::string& name, const Vector3& position = {0, 0, 0},
                     Transform* parent = nullptr) {
        GameObject& object = world.CreateGameObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }
    // Declared before the world: hooks still write here while the world shuts down.
    std::vector<std::string> events;
    LogCapture log;
    World world;
};

// Appends "<name>.<Hook>(<other object>)" for every contact hook, and runs an optional action.
class ContactRecorder : public Behaviour<ContactRecorder> {
  public:
    ContactRecorder() = default;
    ContactRecorder(std::vector<std::string>* out, std::string name)
        : out_(out), name_(std::move(name)) {}

    void OnTriggerEnter(Collider& other) override {
        Note("TriggerEnter", other);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider& other) override {
        Note("TriggerExit", other);
        if (onTriggerExit) onTriggerExit(other);
    }
    void OnCollisionEnter(Collision& collision) override {
        lastCollision.emplace(collision);
        if (collision.collider()) Note("CollisionEnter", *collision.collider());
        if (onCollisionEnter) onCollisionEnter(collision);
    }

    std::function<void(Collider&)> onTriggerEnter, onTriggerExit;
    std::function<void(Collision&)> onCollisionEnter;
    std::optional<Collision> lastCollision;

  private:
    void Note(const char* hook, Collider& other) {
        if (out_) out_->push_back(name_ + "." + hook + "(" + other.gameObject().name() + ")");
    }
    std::vector<std::string>* out_ = nullptr;
    std::string name_;
};

}  // namespace engine::test
