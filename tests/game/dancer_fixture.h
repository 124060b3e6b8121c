#pragma once
// A small level for the dancer tests: a director, the player's dancer built as the scenes
// build it, and ground or ice strips to stand on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/player_controller.h"
#include "game/run/run_services.h"
#include "game/scenes/dancer_figure.h"
#include "game/shop/shop_manager.h"

namespace dancer_test {

constexpr double kFrame = 1.0 / 60.0;

class DancerTest : public ::testing::Test {
  protected:
    DancerTest() {
        engine::PlayerPrefs::Use(nullptr);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(7);
        RunServices::Reset();
    }
    ~DancerTest() override {
        RunServices::Reset();
        engine::Input::Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // Runs whole frames until `seconds` more of game time have passed.
    void RunFor(float seconds) {
        float until = engine::Time::time() + seconds;
        while (engine::Time::time() < until - 1e-5f) world.Frame(kFrame);
    }

    // A static strip whose top is at y = 0, on the named layer.
    engine::GameObject& Strip(const std::string& layer, engine::Vector3 center,
                              engine::Vector3 size) {
        engine::GameObject& strip = world.CreateGameObject(layer + "Strip");
        strip.SetLayer(engine::LayerMask::NameToLayer(layer));
        strip.transform().SetPosition(center - engine::Vector3(0, size.y / 2, 0));
        strip.AddComponent<engine::BoxCollider>(size);
        return strip;
    }
    engine::GameObject& Ground(engine::Vector3 center = {0, 0, 0},
                               engine::Vector3 size = {10, 1, 400}) {
        return Strip("Ground", center, size);
    }

    LevelManager& Director() {
        engine::GameObject& object = world.CreateGameObject("LevelManager");
        return object.AddComponent<LevelManager>();
    }

    // The player's dancer as the level scenes build it, with a camera following her.
    PlayerController& Player() {
        engine::GameObject& object = world.CreateGameObject("Player");
        PlayerController& player = AddPlayerDancer(object);
        engine::GameObject& camera = world.CreateGameObject("VCam");
        auto& vcam = camera.AddComponent<engine::VirtualCamera>();
        vcam.Follow = player.character;
        vcam.LookAt = player.character;
        player.vCam = &vcam;
        return player;
    }

    // Director and player, woken, with the run started.
    PlayerController& RunningPlayer() {
        director = &Director();
        PlayerController& player = Player();
        Frames(1);
        director->gameStarted = true;
        return player;
    }

    void Press(float x) { Feed(engine::InputEvent::Kind::PointerDown, x); }
    void MoveTo(float x) { Feed(engine::InputEvent::Kind::PointerMove, x); }
    void Release(float x) { Feed(engine::InputEvent::Kind::PointerUp, x); }

    LevelManager* director = nullptr;
    // Before the world: hooks still log while it shuts down.
    engine::LogCapture log;
    engine::World world;

  private:
    static void Feed(engine::InputEvent::Kind kind, float x) {
        engine::InputEvent event{kind, {x, 900}, ""};
        engine::Input::Feed(event);
    }
};

}  // namespace dancer_test
