// Frame overhead of the engine core: hooks, tweens and routines.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

struct Empty : Behaviour<Empty> {
    void Update() override { benchmark::ClobberMemory(); }
};

// The coroutine never finishes: it suspends at NextFrame and loops when resumed, so the number of
// live routines stays constant through the measurement.
struct Looper : Behaviour<Looper> {
    void Start() override { StartCoroutine(Loop()); }
    static Routine Loop() {
        for (;;) co_await NextFrame();
    }
};

// A frame whose only work is one empty per-frame hook per object.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) CreateGameObject("o").AddComponent<Empty>();
    // Run before the timed loop so that first-frame work stays out of the figure.
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(0.001);  // short frames: no physics step
    // Gives Complexity() the object count, so it can fit time against size from the 1000 and 10000
    // runs.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FrameWithEmptyUpdates)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

void BM_Tweens(benchmark::State& state) {
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& object = CreateGameObject("t");
        // At 0.001 s a frame this 1e6 s tween needs a billion frames to reach its target, so the
        // tweens stay in progress while timed.
        DOMove(object.transform(), {0, 0, 100}, 1e6f).SetLoops(-1);
    }
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(0.001);
}
BENCHMARK(BM_Tweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Routines(benchmark::State& state) {
    World world;
    for (int i = 0; i < state.range(0); ++i) CreateGameObject("r").AddComponent<Looper>();
    world.Frame(1.0 / 60);
    for (auto _ : state) world.Frame(0.001);
}
BENCHMARK(BM_Routines)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A world with no objects: the fixed cost that the other frame figures here include.
void BM_EmptyFrame(benchmark::State& state) {
    World world;
    for (auto _ : state) world.Frame(0.001);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
