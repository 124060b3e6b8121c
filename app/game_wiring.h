#pragma once
// What the executable puts into a fresh world before it boots: scenes and start hooks.
namespace engine {
class World;
}

void RegisterScenes(engine::World& world);
