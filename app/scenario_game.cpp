#include "app/scenario_game.h"

#include <cstdio>
#include <filesystem>

#include "app/game_wiring.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/ui_input.h"
#include "game/scenes/world_time_reply.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

namespace {

// The scenario's starting preferences, typed by their JSON form or an explicit kind.
void ApplyPrefs(const nlohmann::json& prefs) {
    for (auto& [key, value] : prefs.items()) {
        const nlohmann::json& v = value.is_object() ? value.begin().value() : value;
        std::string kind = value.is_object()       ? value.begin().key()
                           : v.is_number_integer() ? "int"
                           : v.is_number()         ? "float"
                                                   : "text";
        if (kind == "int")
            engine::PlayerPrefs::SetInt(key, v.get<int>());
        else if (kind == "float")
            engine::PlayerPrefs::SetFloat(key, v.get<float>());
        else
            engine::PlayerPrefs::SetString(key, v.is_string() ? v.get<std::string>() : v.dump());
    }
}

}  // namespace

void ClearSavedState(const std::filesystem::path& dir) {
    std::error_code ignored;
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        std::filesystem::remove(dir / name, ignored);
    std::filesystem::remove_all(dir / "SerializedStorage", ignored);
}

ScenarioGame::ScenarioGame(std::string command, engine::Scenario scenario,
                           engine::FakeReply worldTime)
    : command_(std::move(command)),
      scenario_(std::move(scenario)),
      worldTime_(std::move(worldTime)) {}

std::unique_ptr<ScenarioGame> ScenarioGame::Load(const std::string& command,
                                                 const std::string& path) {
    WorldTimeReply::Allow();
    services::RegisterScenarioSections();
    engine::ScenarioError error;
    auto scenario = engine::LoadScenario(path, error);
    if (!scenario) {
        std::fprintf(stderr, "pirouette %s: %s\n", command.c_str(), error.Describe().c_str());
        return nullptr;
    }
    std::string worldTimeError;
    const auto& sections = scenario->sections;
    auto worldTime = WorldTimeReply::FromSection(
        sections.contains(WorldTimeReply::kSection) ? &sections[WorldTimeReply::kSection] : nullptr,
        worldTimeError);
    if (!worldTime) {
        std::fprintf(stderr, "pirouette %s: %s: %s\n", command.c_str(), scenario->file.c_str(),
                     worldTimeError.c_str());
        return nullptr;
    }
    return std::unique_ptr<ScenarioGame>(
        new ScenarioGame(command, std::move(*scenario), std::move(*worldTime)));
}

bool ScenarioGame::OpenTrace(const std::string& path) {
    if (auto parent = std::filesystem::path(path).parent_path(); !parent.empty())
        std::filesystem::create_directories(parent);
    trace_.emplace(path);
    if (trace_->ok()) return true;
    std::fprintf(stderr, "pirouette %s: cannot write the trace to %s\n", command_.c_str(),
                 path.c_str());
    return false;
}

bool ScenarioGame::Prepare(engine::World& world) {
    engine::PlayerPrefs::OpenDefault();
    ApplyPrefs(scenario_.prefs);

    auto problems = services::Configure(scenario_.sections);
    if (!problems.empty()) {
        for (auto& problem : problems)
            std::fprintf(stderr, "pirouette %s: %s: %s\n", command_.c_str(), scenario_.file.c_str(),
                         problem.c_str());
        return false;
    }
    RegisterScenes(world);
    QuorSdk::RegisterStartHooks(world);
    ConnectSdkLayer();
    WorldTimeReply::Install(worldTime_);

    runner_ = std::make_unique<engine::ScenarioRunner>(scenario_);
    runner_->SetClicker([&world](const std::string& name) {
        return world.Service<engine::UiInput>().ClickByName(name);
    });
    runner_->SetAutopilot([this] { autopilot_.Step(); });
    return true;
}
