#pragma once
// What the executable puts into a fresh world before it boots: scenes and start hooks.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class World;
}

void RegisterScenes(engine::World& world);

// Points the game's outside services (ads, level events, design events, the A/B fetch) at
// the publisher SDK layer.
void ConnectSdkLayer();

// What a window's world holds before it boots: the game's scenes, the SDK layer's start
// hooks, and the stand-in services as the content folder sets them.
void WireWindowGame(engine::World& world);
// The same with the stand-ins' settings from `servicesFile`; returns that file's problems.
std::vector<std::string> WireWindowGame(engine::World& world,
                                        const std::filesystem::path& servicesFile);
