#pragma once
// A shipped scenario played on the page (?scenario=NAME): the scenario's world, inputs and
// autopilot on its stepped clock, one frame of it each animation frame, drawn, with the
// result in the console. Its preferences live in memory: the player's saved progress is
// not touched.
#include <memory>
#include <string>

#include "app/scenario_game.h"

namespace engine {
class World;
}

class PageScenario {
  public:
    // Where the build packs the shipped scenarios.
    static constexpr const char* kFolder = "/scenarios";

    // `name` is a file name without ".json" (letters, digits, '_' and '-' only). Null with
    // `error` set when there is no such scenario or it is wrong.
    static std::unique_ptr<PageScenario> Load(const std::string& name, engine::World& world,
                                              std::string& error);

    void Begin(engine::World& world) { game_->runner().Begin(world); }
    // One frame of the scenario; true once its run is over.
    bool Frame(engine::World& world);
    engine::ScenarioResult Finish() { return game_->runner().Finish(); }

  private:
    explicit PageScenario(std::unique_ptr<ScenarioGame> game) : game_(std::move(game)) {}

    std::unique_ptr<ScenarioGame> game_;
};
