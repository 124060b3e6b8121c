/*
 * Loads a scenario file and sets up the engine's shared state and a world to play it. Load checks
 * the file and yields null with the reason printed; Prepare then opens the preferences, lays the
 * starting values over them, starts the trace, configures the services, wires the scenes and makes
 * the runner last. The runner therefore exists only once Prepare has returned true. EndTrace stops
 * the recording and runs again from the destructor, so the trace sink does not outlive the object
 * it writes through.
 */
#include "app/scenario_game.h"

#include <cstdio>
#include <filesystem>

#include "app/game_wiring.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/content_fingerprint.h"
#include "engine/resources/resources.h"
#include "engine/ui/ui_input.h"
#include "game/scenes/world_time_reply.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

namespace {

// What a recording says about the build that made it.
constexpr const char* kBuildSection = "build";

// The scenario's starting preferences, typed by their JSON form or an explicit kind.
void ApplyPrefs(const nlohmann::json& prefs) {
    for (auto& [key, value] : prefs.items()) {
        // An explicit kind wraps the value: {"float": 3} stores 3.0, where a bare 3 is stored as
        // an int. The integer test comes before is_number, which is true of integers too.
        const nlohmann::json& v = value.is_object() ? value.begin().value() : value;
        std::string kind = value.is_object()       ? value.begin().key()
                           : v.is_number_integer() ? "int"
                           : v.is_number()         ? "float"
                                                   : "text";
        // Other JSON forms are kept as text: a bare true becomes the string "true".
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
    // In write-ahead mode SQLite keeps -wal and -shm files beside the database, so the three go
    // together. A file that does not exist is no error.
    for (const char* name : {"prefs.sqlite3", "prefs.sqlite3-wal", "prefs.sqlite3-shm"})
        std::filesystem::remove(dir / name, ignored);
    std::filesystem::remove_all(dir / "SerializedStorage", ignored);
}

ScenarioGame::ScenarioGame(std::string command, engine::Scenario scenario,
                           std::vector<engine::FakeReply> worldTime)
    : command_(std::move(command)),
      scenario_(std::move(scenario)),
      worldTime_(std::move(worldTime)) {}

std::unique_ptr<ScenarioGame> ScenarioGame::Load(const std::string& command,
                                                 const std::string& path) {
    // The extra section names are made known before LoadScenario reads the file that may hold
    // them.
    WorldTimeReply::Allow();
    services::RegisterScenarioSections();
    engine::AllowScenarioSection(kBuildSection);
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
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<ScenarioGame>(
        new ScenarioGame(command, std::move(*scenario), std::move(*worldTime)));
}

// A recording says what content it was made with; a replay on other content still runs,
// and says so once, naming the files.
void WarnAboutOtherContent(const nlohmann::json& sections) {
    // A scenario with no build section is not treated as a recording and gets no warning.
    if (!sections.contains(kBuildSection)) return;
    const nlohmann::json& build = sections[kBuildSection];
    if (!build.is_object() || !build.contains("content")) return;
    nlohmann::json current = engine::ContentFingerprint(engine::Resources::Root());
    current.erase("services.json");  // the recording holds the stand-ins' answers
    std::string change = engine::DescribeContentChange(build["content"], current);
    if (!change.empty())
        engine::Log::Warning("this recording was made with other content (" + change +
                             "); replaying it anyway");
}

// A recording starts from the preferences it lists and no others.
void WarnAboutOtherPrefs(const nlohmann::json& sections, const nlohmann::json& prefs) {
    if (!sections.contains(kBuildSection)) return;
    int others = 0;
    // With a, b and c in the store and only a in the scenario, `others` is 2. The stored values of
    // listed keys do not matter, since ApplyPrefs overwrites them.
    for (const engine::PrefEntry& entry : engine::PlayerPrefs::Entries())
        if (!prefs.contains(entry.key)) ++others;
    if (others > 0)
        engine::Log::Warning("the data folder holds " + std::to_string(others) +
                             " preferences the recording did not start with; replay it in a "
                             "fresh data folder (--fresh) for the recorded outcome");
}

ScenarioGame::~ScenarioGame() {
    EndTrace();
}

void ScenarioGame::EndTrace() {
    // A second call does nothing: the trace file is already gone and -1 means no sink is
    // registered.
    trace_.reset();
    if (collectSink_ >= 0) engine::Trace::RemoveSink(collectSink_);
    collectSink_ = -1;
}

bool ScenarioGame::Prepare(engine::World& world, bool storeInMemory) {
    if (storeInMemory)
        engine::PlayerPrefs::Use(nullptr);
    else
        engine::PlayerPrefs::OpenDefault();
    WarnAboutOtherPrefs(scenario_.sections, scenario_.prefs);
    ApplyPrefs(scenario_.prefs);
    WarnAboutOtherContent(scenario_.sections);
    if (tracePath_) {
        // A bare file name has an empty parent, and then there is no folder to create.
        if (auto parent = std::filesystem::path(*tracePath_).parent_path(); !parent.empty())
            std::filesystem::create_directories(parent);
        if (!trace_.emplace(*tracePath_).ok()) {
            std::fprintf(stderr, "pirouette %s: cannot write the trace to %s\n", command_.c_str(),
                         tracePath_->c_str());
            return false;
        }
    }
    // The sink keeps `this`, so it must be removed before the object goes; EndTrace does that with
    // the number kept here.
    if (collected_)
        collectSink_ = engine::Trace::AddSink(
            [this](const engine::TraceRecord& record) { collected_->push_back(record); });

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
    // The clicker holds `world` by reference, so the world must live as long as the runner may
    // click.
    runner_->SetClicker([&world](const std::string& name) {
        return world.Service<engine::UiInput>().ClickByName(name);
    });
    runner_->SetAutopilot([this] { autopilot_.Step(); });
    return true;
}
