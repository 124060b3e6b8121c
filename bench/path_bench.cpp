// Cost of the track follower's per-frame path queries: a point and a rotation at a distance.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/path/path_creator.h"

namespace {

// A winding track of about 400 units on an object under a parent, as in a level scene.
struct Track {
    engine::World world;
    engine::PathCreator* creator = nullptr;
    Track() {
        engine::GameObject& level = world.CreateGameObject("level");
        level.transform().SetPosition({3, 0, -20});
        std::vector<engine::Vector3> anchors;
        for (int i = 0; i <= 20; ++i)
            anchors.push_back({(i % 2 ? 6.0f : -6.0f), (i % 3) * 0.5f, i * 20.0f});
        engine::GameObject& track = world.CreateGameObject("track", &level.transform());
        track.transform().SetLocalEulerAngles({0, 15, 0});
        creator =
            &track.AddComponent<engine::PathCreator>(engine::BezierPath::FromAnchors(anchors));
    }
};

void PointAndRotationAtDistance(benchmark::State& state) {
    Track track;
    const float length = track.creator->length();
    float distance = 0;
    for (auto _ : state) {
        // Stepping by an odd amount visits every part of the path.
        distance += 7.31f;
        if (distance > length) distance -= length;
        benchmark::DoNotOptimize(track.creator->GetPointAtDistance(distance));
        benchmark::DoNotOptimize(track.creator->GetRotationAtDistance(distance));
    }
    state.counters["length"] = length;
}
BENCHMARK(PointAndRotationAtDistance);

void BuildPath(benchmark::State& state) {
    std::vector<engine::Vector3> anchors;
    for (int i = 0; i <= 20; ++i) anchors.push_back({(i % 2 ? 6.0f : -6.0f), 0, i * 20.0f});
    for (auto _ : state) benchmark::DoNotOptimize(engine::BezierPath::FromAnchors(anchors));
}
BENCHMARK(BuildPath)->Unit(benchmark::kMillisecond);

}  // namespace
