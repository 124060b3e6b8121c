#pragma once
// A fresh world with the stand-ins and the layer reset, every settings asset at its code
// defaults (tests switch on what they need), and the log and trace captured.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "sdk/quor_adjust_info.h"
#include "sdk/quor_facebook_info.h"
#include "sdk/quor_firebase_info.h"
#include "sdk/quor_game_analytics_info.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "sdk/quor_vesk_kit_info.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

namespace QuorSdk::test {

template <class T>
T& Asset() {
    return engine::Resources::Load<T>(T::kResourcePath);
}

class SdkTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SdkTest() {
        services::ResetAll();
        engine::Resources::UnloadAll();
        ResetState();
        Asset<QuorSdkConfiguretionInfo>() = {};
        Asset<QuorVeskKitInfo>() = {};
        Asset<QuorFacebookInfo>() = {};
        Asset<QuorAdjustInfo>() = {};
        Asset<QuorFirebaseInfo>() = {};
        Asset<QuorGameAnalyticsInfo>() = {};
        log.Clear();
    }
    ~SdkTest() override {
        ResetState();
        services::ResetAll();
        engine::Resources::UnloadAll();
    }

    // Everything on that a store build switches on.
    void AllOn() {
        Asset<QuorVeskKitInfo>() = {true, true, true, false, false};
        auto& ga = Asset<QuorGameAnalyticsInfo>();
        ga._enableGameAnalyticsEvent = ga._trackProgressionEvent = ga._trackAdEvent = true;
        auto& fb = Asset<QuorFacebookInfo>();
        fb._enableFacebookEvent = fb._subscribeToVeskEvent = true;
        auto& adjust = Asset<QuorAdjustInfo>();
        adjust._enableAdjustEvent = adjust._subscribeToVeskEvent = true;
        auto& firebase = Asset<QuorFirebaseInfo>();
        firebase._enableFirebaseAnalyticsEvent = firebase._subscribeToVeskEvent = true;
    }

    void Configure(const nlohmann::json& sections) {
        auto problems = services::Configure(sections);
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // Runs the start hooks and loads an empty first scene.
    void Boot() {
        world.RegisterScene(0, "Boot", [] {});
        RegisterStartHooks(world);
        world.Boot(0);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // Frames until `seconds` of real time have passed since start-up.
    void RunUntil(double seconds) {
        while (engine::Time::realtimeSinceStartup() + 1e-6 < seconds) world.Frame(kFrame);
    }
    // Boots with the kit ready at once and runs until every SDK has finished starting.
    void BootReady() {
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0}}}}));
        Boot();
        RunUntil(0.5);
    }

    // The trace records of `ev` without their stamps.
    std::vector<nlohmann::json> Records(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        for (auto record : trace.Of(ev)) {
            record.erase("t");
            record.erase("f");
            record.erase("ev");
            out.push_back(record);
        }
        return out;
    }
    // The event names of the trace, in order, keeping only those listed.
    std::vector<std::string> Sequence(const std::vector<std::string>& keep) const {
        std::vector<std::string> out;
        for (const auto& record : trace.records()) {
            std::string ev = record.value("ev", "");
            if (std::find(keep.begin(), keep.end(), ev) != keep.end()) out.push_back(ev);
        }
        return out;
    }
    std::vector<std::string> Lines(engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& line : log.lines())
            if (line.level == level) out.push_back(line.text);
        return out;
    }
    static std::string Info(const std::string& message) {
        return "<color=#00FFFF>[QuorSdk]: " + message + "</color>";
    }
    static std::string Error(const std::string& message) {
        return "<color=#FF0000>[QuorSdk]: " + message + "</color>";
    }

    // Declared before the world: components still log while the world shuts down.
    engine::LogCapture log;
    engine::TraceCapture trace;
    engine::World world;
};

}  // namespace QuorSdk::test
