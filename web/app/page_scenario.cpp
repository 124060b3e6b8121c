#include "web/app/page_scenario.h"

#include <algorithm>
#include <cctype>

#include "engine/core/world.h"

std::unique_ptr<PageScenario> PageScenario::Load(const std::string& name, engine::World& world,
                                                 std::string& error) {
    // The name comes from the page's address: it may only pick a shipped file.
    bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
    if (!plain) {
        error = "scenario \"" + name + "\": a scenario is named by letters, digits, _ and - only";
        return nullptr;
    }
    // Load and Prepare print their reasons to the console.
    auto game = ScenarioGame::Load("page", std::string(kFolder) + "/" + name + ".json");
    if (!game || !game->Prepare(world, true)) {
        error = "scenario \"" + name + "\" cannot be played (see above)";
        return nullptr;
    }
    return std::unique_ptr<PageScenario>(new PageScenario(std::move(game)));
}

bool PageScenario::Frame(engine::World& world) {
    engine::ScenarioRunner& runner = game_->runner();
    world.Frame(runner.BeforeFrame(world));
    return runner.AfterFrame();
}
