/*
 * Checks how a build type selects gameplay options, that one manager stays in charge across scene
 * loads, and how the two debug text lines and the interface switch behave. The options, log
 * functions and toggle are static and are read through the class, with or without a manager in the
 * world. Managers are made inside scene callbacks, and loading the scene runs the callback before
 * the test continues. Because the state is static, the fixture resets it on both sides of every
 * test.
 */
#include "sdk/special_build_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using BuildType = SpecialBuildManager::BuildType;

class SpecialBuildTest : public ::testing::Test {
  protected:
    void SetUp() override { SpecialBuildManager::ResetState(); }
    void TearDown() override { SpecialBuildManager::ResetState(); }

    // Managers come from scene data, so they are built the way a scene builds them.
    SpecialBuildManager& MakeManager(BuildType type, const char* name = "SpecialBuildManager") {
        // The scene callback fills this by reference while LoadSceneNow runs, so it is set by the
        // time it is dereferenced.
        SpecialBuildManager* made = nullptr;
        world.RegisterScene(90, "special", [&] {
            auto& manager = engine::CreateGameObject(name).AddComponent<SpecialBuildManager>();
            // Assigned after AddComponent has returned, so code that runs inside that call cannot
            // see the chosen type yet.
            manager.buildType = type;
            made = &manager;
        });
        world.LoadSceneNow(90);
        return *made;
    }

    // Declared before the world so that it is destroyed after it and still captures lines logged
    // during shutdown.
    engine::LogCapture log;
    engine::World world;
};

// One row of expected options. The label becomes part of the test name, so it must be unique and
// made of letters and digits; type is ignored when withManager is false.
struct OptionsCase {
    const char* label;
    bool withManager;
    BuildType type;
    bool enableUIToggle, disableCoinReduction, allLevelUnlocked, enableABTestUI;
    int initialCoinBonus;
};

// SpecialBuildTest already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SpecialBuildOptionsTest : public SpecialBuildTest,
                                public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(SpecialBuildOptionsTest, BuildTypeSwitchesItsOptions) {
    const OptionsCase& c = GetParam();
    if (c.withManager) MakeManager(c.type);
    EXPECT_EQ(SpecialBuildManager::enableUIToggle(), c.enableUIToggle);
    EXPECT_EQ(SpecialBuildManager::disableCoinReduction(), c.disableCoinReduction);
    EXPECT_EQ(SpecialBuildManager::allLevelUnlocked(), c.allLevelUnlocked);
    EXPECT_EQ(SpecialBuildManager::enableABTestUI(), c.enableABTestUI);
    EXPECT_EQ(SpecialBuildManager::initialCoinBonus(), c.initialCoinBonus);
}

// Having no manager is not the same as a production build: the switches are all off in both, but
// the coin bonus is 100 without a manager and 0 with a production one.
INSTANTIATE_TEST_SUITE_P(
    Builds, SpecialBuildOptionsTest,
    ::testing::Values(
        OptionsCase{"NoManager", false, BuildType::PRODUCTION, false, false, false, false, 100},
        OptionsCase{"Production", true, BuildType::PRODUCTION, false, false, false, false, 0},
        OptionsCase{"Marketing", true, BuildType::VESK_MARKETING, true, true, true, false, 5000},
        OptionsCase{"Qa", true, BuildType::VESK_QA, false, true, true, true, 5000}),
    [](const auto& info) { return std::string(info.param.label); });

// Pins the numbers, since data that stores a build type as an integer keeps its meaning only while
// these stay the same.
TEST_F(SpecialBuildTest, BuildTypeValuesAreTheSerializedOnes) {
    EXPECT_EQ(static_cast<int>(BuildType::PRODUCTION), 0);
    EXPECT_EQ(static_cast<int>(BuildType::VESK_MARKETING), 10);
    EXPECT_EQ(static_cast<int>(BuildType::VESK_QA), 11);
}

TEST_F(SpecialBuildTest, SecondManagerDestroysItselfAndLeavesTheFirst) {
    SpecialBuildManager& first = MakeManager(BuildType::VESK_QA, "first");
    world.Frame(1.0 / 60);
    world.RegisterScene(91, "later", [] {
        // Production would give a bonus of 0, so the 5000 read at the end shows that the first
        // manager, a QA one, still decides.
        engine::CreateGameObject("second").AddComponent<SpecialBuildManager>().buildType =
            BuildType::PRODUCTION;
    });
    world.LoadSceneNow(91);
    EXPECT_EQ(SpecialBuildManager::instance.get(), &first);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_NE(world.Find("first"), nullptr);  // survived the scene load
    EXPECT_EQ(SpecialBuildManager::initialCoinBonus(), 5000);
}

TEST_F(SpecialBuildTest, DebugLinesAppendAndReplace) {
    SpecialBuildManager* made = nullptr;
    world.RegisterScene(92, "lines", [&] {
        auto& line1 = engine::CreateGameObject("txt1").AddComponent<engine::Text>();
        auto& line2 = engine::CreateGameObject("txt2").AddComponent<engine::Text>();
        // Text that is not empty lets the check below tell a cleared line from one that was never
        // touched.
        line1.SetText("stale");
        auto& manager = engine::CreateGameObject("manager").AddComponent<SpecialBuildManager>();
        // The widgets are attached only after AddComponent returns, yet both hold their starting
        // texts once the load ends, so the manager writes them later in the load. After that Log1
        // appends, giving ab, while Log2 replaces the whole line.
        manager.txt1 = &line1;
        manager.txt2 = &line2;
        made = &manager;
    });
    world.LoadSceneNow(92);
    EXPECT_EQ(made->txt1->text(), "");
    EXPECT_EQ(made->txt2->text(), "initialized");
    SpecialBuildManager::Log1("a");
    SpecialBuildManager::Log1("b");
    SpecialBuildManager::Log2("c");
    EXPECT_EQ(made->txt1->text(), "ab");
    EXPECT_EQ(made->txt2->text(), "c");
}

// Covers both gaps in turn: first no manager exists, then one exists whose txt1 and txt2 were left
// unset. Neither case may write to the engine log as a fallback.
TEST_F(SpecialBuildTest, DebugLinesWithoutManagerOrWidgetsDoNothing) {
    SpecialBuildManager::Log1("ignored");
    SpecialBuildManager::Log2("ignored");
    MakeManager(BuildType::PRODUCTION);
    SpecialBuildManager::Log1("still fine");
    SpecialBuildManager::Log2("still fine");
    EXPECT_TRUE(log.lines().empty());
}

// No manager is created, so the toggle works on the static flag alone, starting from the false
// that ResetState leaves.
TEST_F(SpecialBuildTest, ToggleTwiceLeavesInterfaceShown) {
    EXPECT_FALSE(SpecialBuildManager::uiDisabled);
    SpecialBuildManager::OnUIToggleButton();
    EXPECT_TRUE(SpecialBuildManager::uiDisabled);
    SpecialBuildManager::OnUIToggleButton();
    EXPECT_FALSE(SpecialBuildManager::uiDisabled);
}

TEST_F(SpecialBuildTest, MarketingToggleButtonFlipsTheSwitch) {
    world.RegisterScene(93, "toggle", [] {
        auto& button = engine::CreateGameObject("toggle").AddComponent<engine::Button>();
        auto& manager = engine::CreateGameObject("manager").AddComponent<SpecialBuildManager>();
        manager.buildType = BuildType::VESK_MARKETING;
        manager.uiToggleButton = &button;
    });
    world.LoadSceneNow(93);
    // Nothing in the test adds a click handler, so the flag can change only if the manager
    // connected the button during the scene load.
    SpecialBuildManager::instance->uiToggleButton->onClick.Invoke();
    EXPECT_TRUE(SpecialBuildManager::uiDisabled);
}

}  // namespace
