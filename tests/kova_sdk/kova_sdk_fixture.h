#pragma once
// A fresh world and an empty preference store per test, the process-wide state of the
// framework and the SDK layer forgotten, and the log and trace captured.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "kova_sdk/build_scene_organizer.h"
#include "kova_sdk/currency.h"
#include "kova_sdk/game_level_manager.h"
#include "sdk/ab_manager.h"
#include "sdk/special_build_manager.h"
#include "sdk/test_ab_controller.h"

namespace KOVA::test {

class KovaSdkTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    KovaSdkTest() {
        ResetAll();
        log.Clear();
    }
    ~KovaSdkTest() override { ResetAll(); }

    static void ResetAll() {
        engine::PlayerPrefs::Use(nullptr);
        BuildSceneOrganizer::ResetState();
        GameLevelManager::ResetState();
        Currency::ResetState();
        SpecialBuildManager::ResetState();
        ABManager::ResetState();
        TestABController::isAB_trialValueSetupPending = false;
    }

    // Components come from scene data, so they are built the way a scene builds them:
    // fields are set before the engine creates them.
    void LoadScene(int index, std::function<void()> build) {
        world.RegisterScene(index, "Scene" + std::to_string(index), std::move(build));
        world.LoadSceneNow(index);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    int Count(engine::LogLevel level, std::string_view fragment) const {
        int count = 0;
        for (auto& line : log.lines())
            if (line.level == level && line.text.find(fragment) != std::string::npos) ++count;
        return count;
    }
    // Stores of `key` seen in the trace.
    int Writes(const std::string& key) const {
        int count = 0;
        for (auto& record : trace.Of("pref"))
            if (record["op"] == "set" && record["key"] == key) ++count;
        return count;
    }

    engine::LogCapture log;
    engine::TraceCapture trace;
    engine::World world;
};

}  // namespace KOVA::test
