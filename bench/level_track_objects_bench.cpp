// The cost of a crowded track: one frame with many hazards, coins and awake rivals, and one
// frame of a cloth shred as the torn piece's vertex count grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/path/bezier_path.h"
#include "engine/path/path_creator.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/cloth_shreder.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/track_objects.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// `objects` of each kind spread along a 400-unit track, the player at its start.
void CrowdedTrackFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    engine::Random::InitState(1);
    engine::World world;
    const int objects = static_cast<int>(state.range(0));
    auto& path = world.CreateGameObject("Path").AddComponent<engine::PathCreator>(
        engine::BezierPath({{0, 0, 0}, {0, 0, 130}, {0, 0, 270}, {0, 0, 400}}));
    std::vector<engine::PathCreator*> paths{&path};
    engine::Transform& parent = world.CreateGameObject("TrackObjects").transform();
    engine::GameObject& playerObject = world.CreateGameObject("Player");
    AddPlayerDancer(playerObject);
    for (int i = 0; i < objects; ++i) {
        float at = 400.0f * static_cast<float>(i) / static_cast<float>(objects);
        for (const char* kind : {"saw", "swing", "log", "coin", "rival", "glow"}) {
            ObjectData data;
            data.kind = kind;
            data.at = at;
            data.Set("movable", true);
            data.Set("effect", "dress-");
            data.Set("move", "MoveAlongX");
            data.Set("movementDistance", 3.0f);
            // Rivals close enough to be awake and pacing.
            if (data.kind == "rival") data.at = at * 0.15f;
            TrackObjects::Build(data, paths, &parent);
        }
    }
    for (int i = 0; i < 5; ++i) world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
    state.counters["objects"] = objects * 6;
}
BENCHMARK(CrowdedTrackFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// A shred frame of a piece of about `vertices` vertices.
void ClothShredFrame(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::World world;
    int segments = static_cast<int>(std::sqrt(static_cast<double>(state.range(0))));
    engine::GameObject& object = world.CreateGameObject("Shredder");
    object.SetActive(false);
    auto& shredder = object.AddComponent<ClothShreder>();
    shredder.moveOffset = {0.001f, 0, 0.001f};
    shredder.maxTime = 1e9f;
    engine::GameObject& piece = world.CreateGameObject("Piece", &object.transform());
    piece.AddComponent<engine::MeshFilter>(engine::PrimitiveMesh::Plane(1, 1, segments));
    shredder.dressParts.emplace_back(&piece.transform());
    object.SetActive(true);
    world.Frame(kFrame);
    shredder.StartShredding(0);
    for (int i = 0; i < 10; ++i) world.Frame(kFrame);
    for (auto _ : state) world.Frame(kFrame);
    state.counters["vertices"] = shredder.max;
}
BENCHMARK(ClothShredFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
