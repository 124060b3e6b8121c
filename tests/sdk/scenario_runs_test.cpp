// Whole-layer runs driven by the scenario files beside this test: the start hooks, the
// stand-in kit and the shipped settings assets, with a key standing in for the screen that
// asks for a rewarded video.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/sim/scenario.h"
#include "engine/sim/scenario_runner.h"
#include "kova/hard_data.h"
#include "sdk/quor_vesk_kit_wrapper.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

namespace QuorSdk::test {
namespace {

// Asks for a rewarded video when "r" is pressed and traces the one answer it gets.
class RewardedRequester : public engine::Behaviour<RewardedRequester> {
  public:
    void Update() override {
        if (!engine::Input::GetKeyDown("r")) return;
        QuorVeskKitRewardedAdController* rewarded = QuorVeskKitWrapper::RewardedAd.get();
        if (!rewarded) return;  // no controller, no ad
        rewarded->ShowRewardedAd(
            "",
            [](bool given) {
                engine::Trace::Emit("test.rewarded", {{"answer", "closed"}, {"rewarded", given}});
            },
            [] {
                engine::Trace::Emit("test.rewarded", {{"answer", "failed"}});
            });
    }
};

std::filesystem::path ScenarioFolder() {
    return std::filesystem::path(PIROUETTE_TEST_DATA) / "sdk" / "scenarios";
}

class SdkScenarioTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SdkScenarioTest, ExpectationsHold) {
    services::ResetAll();
    services::RegisterScenarioSections();
    engine::Resources::UnloadAll();
    engine::PlayerPrefs::Use(nullptr);
    KOVA::HardData<std::string>::keyList.clear();

    std::filesystem::path file = ScenarioFolder() / (GetParam() + ".json");
    engine::ScenarioError error;
    auto scenario = engine::LoadScenario(file.string(), error);
    ASSERT_TRUE(scenario) << error.Describe();

    engine::LogCapture log;
    engine::World world;
    auto problems = services::Configure(scenario->sections);
    ASSERT_TRUE(problems.empty()) << problems.front();
    world.RegisterScene(0, "SdkStage", [] {
        engine::CreateGameObject("RewardedButton").AddComponent<RewardedRequester>();
    });
    RegisterStartHooks(world);
    engine::ScenarioRunner runner(*scenario);
    engine::ScenarioResult result = runner.Run(world);
    EXPECT_TRUE(result.passed) << file << ": " << result.message;
    ResetState();
    services::ResetAll();
}

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(ScenarioFolder()))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

INSTANTIATE_TEST_SUITE_P(Files, SdkScenarioTest, ::testing::ValuesIn(ScenarioNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace QuorSdk::test
