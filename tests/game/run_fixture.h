#pragma once
// A world for the level run: a boot scene holding the session, level scenes built from
// level text as the game builds them, and frame helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"
#include "game/run/run_services.h"
#include "game/run/stand_in_services.h"
#include "game/scenes/level_loader.h"
#include "game/scenes/level_scene_builder.h"

namespace run_test {

constexpr double kFrame = 1.0 / 60.0;

// One straight path of `length` along +z, 4 wide, landing area 10 beyond its end.
inline std::string StraightLevel(float length = 60, const std::string& objects = "[]",
                                 const std::string& stretches = "[]") {
    std::string l = std::to_string(length);
    return R"({"paths": [{"anchors": [[0, 0, 0], [0, 0, )" + l +
           R"(]], "startDistance": 2, "width": 4,
               "stretches": )" +
           stretches + R"(}],
               "finish": {"platform": [0, 0, )" +
           std::to_string(length + 10) + R"(]},
               "objects": )" +
           objects + "}";
}

class RunTest : public ::testing::Test {
  protected:
    RunTest() {
        engine::PlayerPrefs::Use(nullptr);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(3);
        RunServices::Reset();
        ConnectStandInServices();
        // No network in tests: the world-time service is out of reach unless a test answers.
        engine::Http::SetResponder(
            [](const std::string&) { return engine::FakeReply::Unreachable(); });
    }
    ~RunTest() override {
        RunServices::Reset();
        engine::Http::SetResponder({});
        engine::Input::Reset();
        engine::Time::SetTimeScale(1);
    }

    void Frames(int count, double step = kFrame) {
        for (int i = 0; i < count; ++i) world.Frame(step);
    }
    // Whole frames until `seconds` more of unscaled time have passed.
    void RunFor(double seconds, double step = kFrame) {
        double until = engine::Time::unscaledTime() + seconds;
        while (engine::Time::unscaledTime() < until - 1e-6) world.Frame(step);
    }
    // Frames until `done` holds or `seconds` of unscaled time have passed; whether it held.
    template <class Predicate>
    bool RunUntil(Predicate done, double seconds = 60) {
        double until = engine::Time::unscaledTime() + seconds;
        while (!done()) {
            if (engine::Time::unscaledTime() >= until) return false;
            world.Frame(kFrame);
        }
        return true;
    }

    LevelData Parse(const std::string& text) {
        std::vector<LevelError> errors;
        auto level = LevelLoader::Parse(text, "test.json", errors);
        for (const auto& error : errors) ADD_FAILURE() << error.Describe();
        return level ? *level : LevelData{};
    }

    // Boots a session that stays in its boot scene (the A/B fetch never ends), then loads
    // the level as scene 1. `storedLevel` is the saved level index the session starts from.
    void Play(const std::string& levelText, int storedLevel = 0, int numberOfLevel = 10) {
        level = Parse(levelText);
        engine::PlayerPrefs::SetInt("level", storedLevel);
        RunServices::Get().abFetch = []() -> engine::Routine {
            co_await engine::WaitUntil([] { return false; });
        };
        world.RegisterScene(0, "Boot", [numberOfLevel] {
            engine::CreateGameObject("GameManager").AddComponent<GameManager>().numberOfLevel =
                numberOfLevel;
        });
        for (int index = 1; index <= numberOfLevel; ++index)
            world.RegisterScene(index, "Level" + std::to_string(index),
                                [this] { LevelSceneBuilder::Build(level); });
        world.Boot(0);
        world.Frame(kFrame);
        world.LoadSceneNow(1);
        world.Frame(kFrame);
        director = LevelManager::Instance.get();
        player = PlayerController::Instance.get();
        follower = player ? player->pathFollower.get() : nullptr;
        session = GameManager::Instance.get();
        ASSERT_NE(director, nullptr);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(follower, nullptr);
        ASSERT_NE(session, nullptr);
    }

    std::vector<nlohmann::json> Runs(const std::string& op) const {
        std::vector<nlohmann::json> out;
        for (const auto& record : trace.Of("run"))
            if (record.value("op", "") == op) out.push_back(record);
        return out;
    }

    LevelData level;
    LevelManager* director = nullptr;
    PlayerController* player = nullptr;
    PathFollower* follower = nullptr;
    GameManager* session = nullptr;
    engine::TraceCapture trace;
    // Before the world: hooks still log while it shuts down.
    engine::LogCapture log;
    engine::World world;
};

}  // namespace run_test
