#pragma once
// A small world for the track objects: a level director with its coin counter, a way to
// stand the player's dancer somewhere, and frame helpers in exact steps of game time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"
#include "game/run/run_services.h"

namespace track_test {

constexpr double kFrame = 1.0 / 60.0;

class TrackTest : public ::testing::Test {
  protected:
    TrackTest() {
        engine::PlayerPrefs::Use(nullptr);
        engine::Random::InitState(11);
        RunServices::Reset();
    }
    ~TrackTest() override {
        RunServices::Reset();
        engine::Input::Reset();
    }

    void Frames(int count, double step = kFrame) {
        for (int i = 0; i < count; ++i) world.Frame(step);
    }
    // Whole frames until `seconds` more of game time have passed.
    void RunFor(float seconds, double step = kFrame) {
        float until = engine::Time::time() + seconds;
        while (engine::Time::time() < until - 1e-5f) world.Frame(step);
    }

    engine::GameObject& Make(const std::string& name, engine::Vector3 position = {0, 0, 0},
                             engine::Transform* parent = nullptr) {
        engine::GameObject& object = world.CreateGameObject(name, parent);
        object.transform().SetPosition(position);
        return object;
    }

    // The level director with a coin counter up and to the side, as the HUD places it.
    LevelManager& Director(engine::Vector3 counterAt = {3, 8, 20}) {
        engine::GameObject& object = world.CreateGameObject("LevelManager");
        auto& director = object.AddComponent<LevelManager>();
        counter = &Make("CoinTarget", counterAt).transform();
        director.coinTarget = counter;
        return director;
    }

    engine::Transform* counter = nullptr;
    // Before the world: hooks still log while it shuts down.
    engine::LogCapture log;
    engine::World world;
};

}  // namespace track_test
