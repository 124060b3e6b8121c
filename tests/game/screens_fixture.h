/*
 * Plays level scenes with their real screens while the service hooks write to one shared list, so
 * a test can check the order of ads, events and reports against each other. The rewarded-video
 * hook does not answer by itself: it keeps the two callbacks until the test calls Grant, Refuse or
 * FailToShow. A test normally starts with PlayLevel, which empties the list once the level is up,
 * and calls NextScene after a scene change to refresh its pointers.
 */
#pragma once
// A level scene with its real screens, a rewarded-video controller the test answers by
// hand, and the design events, ad requests and level reports in one list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/ui_input.h"
#include "game/screens/bonus_level.h"
#include "game/screens/fail.h"
#include "game/screens/level_start.h"
#include "game/screens/success.h"
#include "run_fixture.h"
#include "sdk/ab_manager.h"

namespace screens_test {

using run_test::StraightLevel;
using ::testing::ElementsAre;

class ScreensTest : public run_test::RunTest {
  protected:
    ScreensTest() {
        auto& services = RunServices::Get();
        services.designEvent = [this](const std::string& text) {
            calls.push_back("design:" + text);
        };
        services.showInterstitial = [this](const std::string&) { calls.push_back("interstitial"); };
        services.levelStarted = [this](int level) {
            calls.push_back("started:" + std::to_string(level));
        };
        services.showRewarded = [this](const std::string& placement,
                                       std::function<void(bool)> closed,
                                       RunServices::Callback failed) {
            // A new request overwrites the stored callbacks, so only the latest video can be
            // answered.
            calls.push_back("rewarded:" + placement);
            onClosed = std::move(closed);
            onFailed = std::move(failed);
        };
        SetRevive("1");
    }

    // The sticky A/B value the fail screen reads; "" is no data yet.
    static void SetRevive(const std::string& value) {
        ABManager::GetABAccess(Fail::AB_KEY)->ForceSetValue(value);
    }

    // Plays `storedLevel` + 1 with `coins` in the store; the bonus scenes build the same track.
    void PlayLevel(int storedLevel = 4, int coins = 100) {
        // Stored before Play boots the session, so the coins are there when the session starts.
        engine::PlayerPrefs::SetInt("coin", coins);
        // The builders read the level member when a scene loads, so registering them before Play
        // has parsed the level is fine.
        for (int index : {BonusLevel::kOddLevelScene, BonusLevel::kEvenLevelScene})
            world.RegisterScene(index, "Bonus" + std::to_string(index),
                                [this] { LevelSceneBuilder::Build(level); });
        // A fatal assertion inside Play only leaves Play; the wrapper makes this method stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), storedLevel, 30));
        calls.clear();
    }

    // The new scene's director, once it has started.
    void NextScene() {
        // Refreshes only director and player. After a scene change, reach the follower through
        // player, since the follower member keeps its earlier value.
        Frames(2);
        director = LevelManager::Instance.get();
        player = PlayerController::Instance.get();
    }

    bool Click(const std::string& name) {
        return world.Service<engine::UiInput>().ClickByName(name);
    }

    engine::GameObject& Named(engine::GameObject& panel, const std::string& path) {
        engine::Transform* found = panel.transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }

    // The rewarded video's outcomes.
    void Grant() { Close(true); }
    void Refuse() { Close(false); }
    void FailToShow() {
        ASSERT_TRUE(onFailed) << "no video was asked for";
        // Moved out and cleared before the call, because the callback may ask for another video
        // and store new callbacks, which clearing afterwards would wipe.
        auto failed = std::move(onFailed);
        onClosed = nullptr;
        failed();
    }

    std::vector<std::string> Designs() const {
        std::vector<std::string> out;
        // rfind with position 0 tests for a prefix, and substr(7) then drops the seven characters
        // of "design:".
        for (const auto& call : calls)
            if (call.rfind("design:", 0) == 0) out.push_back(call.substr(7));
        return out;
    }
    int Asked() const {
        int count = 0;
        for (const auto& call : calls) count += call.rfind("rewarded:", 0) == 0;
        return count;
    }
    static int StoredCoins() { return engine::PlayerPrefs::GetInt("coin"); }

    std::vector<std::string> calls;
    std::function<void(bool)> onClosed;
    RunServices::Callback onFailed;

  private:
    void Close(bool reward) {
        ASSERT_TRUE(onClosed) << "no video was asked for";
        // Same order as in FailToShow: both stored callbacks are given up before the answer is
        // delivered. Only one of the two outcomes can follow a request.
        auto closed = std::move(onClosed);
        onFailed = nullptr;
        closed(reward);
    }
};

}  // namespace screens_test
