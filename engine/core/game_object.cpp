/*
 * Changes to a GameObject that need more than a field write: activation and new components are
 * passed on to the World after the object's own state is set.
 */
#include "engine/core/game_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    if (destroyed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    world_->ApplyActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner is set before the world hears of the component, because gameObject() dereferences
    // it.
    attached.owner_ = this;
    components_.push_back(std::move(component));
    world_->OnAttached(attached);
}

}  // namespace engine
