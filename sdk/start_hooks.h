#pragma once
// How a world starts the SDK layer: the components' execution orders and the static start
// hooks that run before the first scene.
namespace engine {
class World;
}

namespace QuorSdk {

// Call once per world, before World::Boot. Starts from a clean layer state, as a launch does.
void RegisterStartHooks(engine::World& world);

// Forgets every static of the layer (instances, analytics front, A/B state, build options).
void ResetState();

}  // namespace QuorSdk
