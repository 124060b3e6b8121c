#pragma once
// What `pirouette sim` and `pirouette play --scenario` share: a scenario file loaded and
// checked, then a world set up from it exactly as a headless run sets it up, so the window
// plays the same game as the headless run.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/trace.h"
#include "engine/net/http.h"
#include "engine/sim/scenario.h"
#include "engine/sim/scenario_runner.h"
#include "engine/sim/trace_file.h"
#include "game/scenes/autopilot.h"

namespace engine {
class World;
}

class ScenarioGame {
  public:
    // Reads and checks `path`; on a problem prints "pirouette <command>: <reason>" and
    // returns nothing (the command then exits with status 2).
    static std::unique_ptr<ScenarioGame> Load(const std::string& command, const std::string& path);

    const engine::Scenario& scenario() const { return scenario_; }

    // Writes the run's trace to `path`, from the scenario's first frame on.
    void TraceTo(std::string path) { tracePath_ = std::move(path); }
    // Also keeps the run's records in `records` (for the run report), from the moment the
    // trace file starts, until this game is gone.
    void CollectTrace(std::vector<engine::TraceRecord>& records) { collected_ = &records; }
    ~ScenarioGame();

    // After the data folder is chosen: the preference store with the scenario's starting
    // values, the stand-ins' answers, the game's scenes and the SDK layer, and the trace.
    // A recording made on other content is warned about, once. False (printed) when the
    // scenario's service sections are malformed or the trace cannot be written. With
    // `storeInMemory` the player's own store is left closed and untouched (a page playing
    // a scenario).
    bool Prepare(engine::World& world, bool storeInMemory = false);

    // The trace ends with the run's last frame: the world's teardown is no part of it, as
    // it is none of a session's trace in the window.
    void EndTrace();

    // The runner, with clicks and the autopilot wired to `world`.
    engine::ScenarioRunner& runner() { return *runner_; }

  private:
    ScenarioGame(std::string command, engine::Scenario scenario,
                 std::vector<engine::FakeReply> worldTime);

    std::string command_;
    engine::Scenario scenario_;
    std::vector<engine::FakeReply> worldTime_;
    std::optional<std::string> tracePath_;
    std::optional<engine::TraceFile> trace_;
    std::vector<engine::TraceRecord>* collected_ = nullptr;
    int collectSink_ = -1;
    std::unique_ptr<engine::ScenarioRunner> runner_;
    Autopilot autopilot_;
};

// Removes only what the game itself writes in its data folder.
void ClearSavedState(const std::filesystem::path& dir);
