// Preference writes (each a committed SQLite transaction) and cached reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace {

using engine::PlayerPrefs;

// An SQLite store in a fresh folder holding a realistic spread of keys.
class BenchStore {
  public:
    // Each benchmark constructs its own store before its timed loop, so opening the file and the
    // 202 setup writes stay out of the measurements.
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pirouette-bench-XXXXXX").string();
        // mkdtemp rewrites the trailing X characters in place, so after a successful call the
        // pattern holds the real folder name.
        if (mkdtemp(pattern.data())) dir_ = pattern;
        engine::Log::SetConsoleEnabled(false);
        PlayerPrefs::OpenFile(dir_ / "prefs.sqlite3");
        for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("Item_Tutu_" + std::to_string(i), i);
        PlayerPrefs::SetInt("coin", 250);
        PlayerPrefs::SetString("daily_gift_timer", "-8585908984854775808");
    }
    ~BenchStore() {
        // The store is dropped before its folder is deleted, because the database file lives
        // inside it.
        PlayerPrefs::Use(nullptr);
        engine::Log::SetConsoleEnabled(true);
        // The error_code overload reports failures without throwing; an exception leaving a
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

  private:
    std::filesystem::path dir_;
};

void BM_PrefsWriteInt(benchmark::State& state) {
    BenchStore store;
    int coins = 0;
    // Counting up means a write never repeats the value already stored, not even the first, which
    // replaces 250 with 1.
    for (auto _ : state) PlayerPrefs::SetInt("coin", ++coins);
}
BENCHMARK(BM_PrefsWriteInt)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_PrefsWriteText(benchmark::State& state) {
    BenchStore store;
    // Stepping up from here keeps every text at a minus sign and 19 digits, so the writes stay
    // equal in length.
    std::int64_t stamp = -8585908984854775808LL;
    for (auto _ : state) PlayerPrefs::SetString("daily_gift_timer", std::to_string(++stamp));
}
BENCHMARK(BM_PrefsWriteText)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// The median and tail of single writes, which averages hide (checkpoints land on a few).
void BM_PrefsWriteLatency(benchmark::State& state) {
    BenchStore store;
    std::vector<double> micros;
    // More than the 20'000 iterations registered below, so the vector never reallocates during the
    // run.
    micros.reserve(200'000);
    int coins = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PlayerPrefs::SetInt("coin", ++coins);
        // The end time is read while the argument is being built, so the push itself is not part
        // of the sample.
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // With 20'000 sorted samples the median is at index 10'000 and the 99th percentile at index
    // 19'800.
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
BENCHMARK(BM_PrefsWriteLatency)->Unit(benchmark::kMicrosecond)->Iterations(20'000);

void BM_PrefsReadInt(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("coin"));
}
BENCHMARK(BM_PrefsReadInt)->Repetitions(5)->ReportAggregatesOnly();

void BM_PrefsReadText(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetString("daily_gift_timer", "0"));
}
BENCHMARK(BM_PrefsReadText)->Repetitions(5)->ReportAggregatesOnly();

void BM_PrefsReadMissing(benchmark::State& state) {
    BenchStore store;
    // BenchStore never writes this key, so every read takes the path that ends in the fallback.
    for (auto _ : state) benchmark::DoNotOptimize(PlayerPrefs::GetInt("ecp", -1));
}
BENCHMARK(BM_PrefsReadMissing)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
