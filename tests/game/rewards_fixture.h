#pragma once
// A small scene for the screens and the wardrobe shop: a session and a director that are
// never started (their fields are set by the test), a wardrobe, a fake rewarded-video
// service answering as told, and the design events sent.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/path_follower.h"
#include "game/run/player_controller.h"
#include "game/run/run_services.h"
#include "game/run/stand_in_services.h"
#include "game/shop/shop_manager.h"

namespace rewards_test {

constexpr double kFrame = 1.0 / 60.0;

class RewardsTest : public ::testing::Test {
  protected:
    RewardsTest() {
        engine::PlayerPrefs::Use(nullptr);
        engine::Screen::SetSize(1080, 1920);
        engine::Random::InitState(5);
        RunServices::Reset();
        ConnectStandInServices();
        RunServices::Get().designEvent = [this](const std::string& text) {
            events.push_back(text);
        };
        RunServices::Get().showRewarded =
            [this](const std::string&, std::function<void(bool)> onClosed, RunServices::Callback) {
                ++videoRequests;
                bool reward = !answers.empty() && answers.front();
                if (!answers.empty()) answers.pop_front();
                onClosed(reward);
            };
        // Session and director that never run their own hooks: their objects stay inactive.
        engine::GameObject& session = world.CreateGameObject("GameManager");
        session.SetActive(false);
        game = &session.AddComponent<GameManager>();
        GameManager::Instance = game;
        engine::GameObject& directorObject = world.CreateGameObject("LevelManager");
        directorObject.SetActive(false);
        director = &directorObject.AddComponent<LevelManager>();
        LevelManager::Instance = director;
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~RewardsTest() override {
        RunServices::Reset();
        engine::Input::Reset();
        GameManager::Instance.Reset();
        LevelManager::Instance.Reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    void RunFor(float seconds) {
        float until = engine::Time::time() + seconds;
        while (engine::Time::time() < until - 1e-5f) world.Frame(kFrame);
    }

    ShopManager& Wardrobe() {
        return world.CreateGameObject("ShopManager").AddComponent<ShopManager>();
    }

    // An inactive UI object under `parent` (the canvas when null).
    engine::GameObject& Ui(const std::string& name, engine::GameObject* parent = nullptr,
                           bool active = true) {
        engine::GameObject& object =
            world.CreateGameObject(name, &(parent ? parent : canvas)->transform());
        object.AddComponent<engine::RectTransform>();
        object.SetActive(active);
        return object;
    }
    engine::Button& MakeButton(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = Ui(name, parent);
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    engine::Text& MakeText(const std::string& name, engine::GameObject* parent = nullptr) {
        return Ui(name, parent).AddComponent<engine::Text>();
    }
    // Presses a button as the player would.
    static void Click(engine::Button& button) {
        if (button.IsInteractable()) button.onClick.Invoke();
    }

    engine::World world;
    engine::LogCapture log;
    GameManager* game = nullptr;
    LevelManager* director = nullptr;
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> events;
    // Outcome of each rewarded video asked for, in order (true: paid out); none left: refused.
    std::deque<bool> answers;
    int videoRequests = 0;
};

}  // namespace rewards_test
