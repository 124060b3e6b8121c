// Per-frame cost of the framework's shared services.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "kova/centralizer.h"
#include "kova/hard_data.h"

namespace {

using namespace engine;

struct Owner : Behaviour<Owner> {};

// One manager pass over 1,000 periodic entries (all due) and 1,000 delayed actions not yet due.
void BM_CentralizerPass(benchmark::State& state) {
    LogCapture quiet;
    World world;
    int calls = 0;
    std::vector<Owner*> owners;
    for (int i = 0; i < 100; ++i) owners.push_back(&CreateGameObject("o").AddComponent<Owner>());
    // The modulo shares the entries out, ten to each of the 100 owners; the lambdas hold `calls`
    // by reference, so it must still exist whenever a pass runs them.
    for (int i = 0; i < 1000; ++i) KOVA::Centralizer::Add_Update(owners[i % 100], [&] { ++calls; });
    for (int i = 0; i < 1000; ++i)
        KOVA::Centralizer::Add_DelayedMonoAct(
            owners[i % 100], [&] { ++calls; }, 1e9f);
    KOVA::Centralizer& manager = *KOVA::Centralizer::instance;
    // Both passes are called directly and the world is not advanced, so nothing else of a frame is
    // timed.
    for (auto _ : state) {
        manager.Update_UpdatableActions();
        manager.Update_DelayedActions();
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_CentralizerPass)->Unit(benchmark::kMicrosecond);

void BM_HardDataRead(benchmark::State& state) {
    LogCapture quiet;
    KOVA::HardData<int> coins("bench.coins", 7);
    for (auto _ : state) {
        // The clobber after each read tells the compiler that memory may have changed, so it
        // cannot load the value once and reuse it.
        benchmark::DoNotOptimize(coins.value());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HardDataRead);

}  // namespace
