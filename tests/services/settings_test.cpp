// Reading the stand-ins' settings from scenario sections and from a settings file.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/sim/scenario.h"
#include "services/service_settings.h"
#include "services/settings_writer.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class SettingsTest : public ServicesTest {
  protected:
    std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
        // The process id keeps test processes running side by side from overwriting each other's
        // files. Within one process the same name gives the same path.
        auto path = std::filesystem::temp_directory_path() /
                    ("pirouette-services-" + std::to_string(::getpid()) + "-" + name);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test reads it.
        std::ofstream(path) << text;
        written.push_back(path);
        return path;
    }
    ~SettingsTest() override {
        // A path can be listed more than once, as bad.json is; removing a file that is already
        // gone returns false and does not throw.
        for (auto& path : written) std::filesystem::remove(path);
    }
    std::vector<std::filesystem::path> written;
};

TEST_F(SettingsTest, SectionsSetWhatTheyNameAndTheRestIsDefault) {
    // The braces after "rewarded" begin with a plain string, not a key and value pair, so the JSON
    // library builds an array: "skip", then an object. The interstitial braces hold only pairs and
    // become an object.
    Configure({{"kit",
                {{"readyAfter", 1.25},
                 {"consent", 1},
                 {"remote", {{"Revive_RVTest", 1}, {"name", "x"}}},
                 {"rewarded", {"skip", {{"outcome", "fail"}, {"errorCode", 3}}}},
                 {"interstitial", {{"then", "nofill"}, {"seconds", 4}, {"unit", "i-9"}}}}},
               {"facebook", {{"init", "fail"}}},
               {"worldTime", {{"unreachable", true}}}});  // another service's section
    const auto& kit = CurrentSettings().kit;
    EXPECT_EQ(kit.readyAfter, 1.25);
    EXPECT_EQ(kit.consent, VeskKit::UserStatus::Applies);
    // Remote values are kept as text, so the number 1 reads back as "1".
    EXPECT_THAT(kit.remote, ElementsAre(std::pair<std::string, std::string>{"Revive_RVTest", "1"},
                                        std::pair<std::string, std::string>{"name", "x"}));
    ASSERT_EQ(kit.rewarded.outcomes.size(), 2u);
    EXPECT_EQ(kit.rewarded.outcomes[0].outcome, AdOutcome::Skip);
    EXPECT_EQ(kit.rewarded.outcomes[1].errorCode, 3);
    EXPECT_EQ(kit.rewarded.then.outcome, AdOutcome::Reward);
    EXPECT_EQ(kit.interstitial.then.outcome, AdOutcome::NoFill);
    EXPECT_EQ(kit.interstitial.seconds, 4);
    EXPECT_EQ(kit.interstitial.unit, "i-9");
    EXPECT_EQ(CurrentSettings().facebook.init, FacebookInit::Fail);
    EXPECT_EQ(CurrentSettings().firebase.status, Firebase::DependencyStatus::Available);

    // The helper's own ASSERT only returns from the helper, so this wrapper is what ends the test
    // when it fails. Naming consent alone takes readyAfter from 1.25 back to 0.5.
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"consent", "Unknown"}}}}));
    EXPECT_EQ(CurrentSettings().kit.readyAfter, 0.5) << "each Configure starts from the defaults";
    EXPECT_EQ(CurrentSettings().facebook.init, FacebookInit::Succeed);
}

TEST_F(SettingsTest, WrittenSettingsReadBackToTheSameAnswers) {
    // Each pass configures, writes the settings out, resets, reads the written form and writes it
    // again; the two written forms must match. The empty object covers pure defaults.
    for (const nlohmann::json& sections :
         {nlohmann::json::object(),
          nlohmann::json{
              {"kit",
               {{"readyAfter", "never"},
                {"consent", "Applies"},
                {"remote", {{"Revive_RVTest", 1}, {"name", "x"}}},
                {"uaStream", nlohmann::json::array()},
                {"rewardItem", {{"label", "gems"}, {"amount", 3}}},
                {"rewarded", {"skip", {{"outcome", "fail"}, {"errorCode", 3}, {"clicked", true}}}},
                {"interstitial",
                 {{"then", {{"outcome", "nofill"}, {"seconds", 2.5}}}, {"unit", "i"}}}}},
              {"facebook", {{"init", "already"}}},
              {"firebase", {{"status", "UnavailableOther"}}}}}) {
        // The qualified name picks the free function, which returns the problems; plain Configure
        // is the fixture's helper, which returns nothing.
        ASSERT_TRUE(services::Configure(sections).empty());
        nlohmann::json written = WriteSettings(CurrentSettings());
        Configure(nlohmann::json::object());  // the defaults again, to be overwritten
        EXPECT_TRUE(services::Configure(written).empty()) << written.dump();
        EXPECT_EQ(WriteSettings(CurrentSettings()), written);
    }
    // The last pass is still in force: "never" came back as no value at all.
    EXPECT_EQ(CurrentSettings().kit.readyAfter, std::nullopt);
    EXPECT_TRUE(CurrentSettings().kit.rewarded.outcomes[1].clicked);
}

TEST_F(SettingsTest, ProblemsNameThePlaceAndKeepTheDefault) {
    auto problems = services::Configure({{"kit",
                                          {{"readyAfter", -1},
                                           {"consent", "Maybe"},
                                           {"rewarded", {"reward", "rewrd"}},
                                           {"remote", {{"list", {1, 2}}}},
                                           {"rewardd", true}}},
                                         {"facebook", {{"init", "sometimes"}}},
                                         {"firebase", {{"status", "Gone"}}}});
    // Five problems come from kit and one each from facebook and firebase. The size must be
    // asserted before the indexing below.
    ASSERT_EQ(problems.size(), 7u);
    // The order is the reader's, not that of the keys: the unknown key comes first, and readyAfter
    // precedes consent although the JSON object sorts its keys.
    EXPECT_THAT(problems[0], HasSubstr("/kit/rewardd: unknown key"));
    EXPECT_THAT(problems[1], HasSubstr("/kit/readyAfter: "));
    EXPECT_THAT(problems[2], HasSubstr("/kit/consent: "));
    EXPECT_THAT(problems[3], HasSubstr("/kit/remote/list: "));
    // Array positions count from 0, so the misspelt second entry is 1.
    EXPECT_THAT(problems[4], HasSubstr("/kit/rewarded/1: expected reward, skip, fail or nofill"));
    EXPECT_THAT(problems[5], HasSubstr("/facebook/init: "));
    EXPECT_THAT(problems[6], HasSubstr("/firebase/status: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "/kit/rewarded/1"));
    const auto& kit = CurrentSettings().kit;
    EXPECT_EQ(kit.readyAfter, 0.5);
    EXPECT_EQ(kit.consent, VeskKit::UserStatus::DoesNotApply);
    EXPECT_EQ(kit.rewarded.outcomes.size(), 2u) << "the unreadable entry still takes its turn";
    // Index 1 is the misspelt entry, filled with the default Reward; dropping it would move later
    // entries up a place.
    EXPECT_EQ(kit.rewarded.outcomes[1].outcome, AdOutcome::Reward);
}

TEST_F(SettingsTest, FileIsReadLikeSections) {
    auto path = WriteFile("ok.json",
                          R"({"kit": {"readyAfter": "never"}, "firebase": {"available": false}})");
    EXPECT_TRUE(ConfigureFromFile(path).empty());
    EXPECT_FALSE(CurrentSettings().kit.readyAfter.has_value());
    // "available": false is another way to give the status and reads as UnavailableOther.
    EXPECT_EQ(CurrentSettings().firebase.status, Firebase::DependencyStatus::UnavailableOther);
}

TEST_F(SettingsTest, BadFilesFallBackToDefaultsWithTheReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    for (const Case& c : {Case{"{\"kit\": ", "is not valid JSON"},
                          Case{R"({"kits": {}})", "/kits: unknown section"},
                          Case{"[1]", "expected an object of sections"}}) {
        // Starting from 3 makes the 0.5 below prove a reset to the default, not merely an
        // untouched setting.
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 3}}}}));
        auto path = WriteFile("bad.json", c.text);
        auto problems = ConfigureFromFile(path);
        ASSERT_EQ(problems.size(), 1u) << c.text;
        EXPECT_THAT(problems[0], HasSubstr(path.string()));
        EXPECT_THAT(problems[0], HasSubstr(c.reason));
        EXPECT_EQ(CurrentSettings().kit.readyAfter, 0.5);
    }
    auto problems = ConfigureFromFile("/nonexistent/services.json");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], HasSubstr("cannot be read"));
}

TEST_F(SettingsTest, ShippedWindowSettingsReadCleanly) {
    auto path = std::filesystem::path(PIROUETTE_CONTENT_DIR) / "services.json";
    EXPECT_TRUE(ConfigureFromFile(path).empty());
    const auto& kit = CurrentSettings().kit;
    EXPECT_EQ(kit.rewarded.then.outcome, AdOutcome::Reward) << "ads pay out in the window";
    EXPECT_TRUE(kit.rewarded.outcomes.empty());
}

TEST_F(SettingsTest, ScenarioAcceptsTheSectionsOnceRegistered) {
    // Registration comes before parsing so that the scenario parser accepts these sections.
    // Parsing only collects them; the Configure call below applies them.
    RegisterScenarioSections();
    engine::ScenarioError error;
    auto scenario = engine::ParseScenario(
        R"({"stop": {"seconds": 1}, "kit": {"rewarded": ["skip"]}, "facebook": {"init": "fail"},
            "firebase": {"available": false}})",
        "inline.json", error);
    ASSERT_TRUE(scenario.has_value()) << error.Describe();
    EXPECT_TRUE(services::Configure(scenario->sections).empty());
    EXPECT_EQ(CurrentSettings().kit.rewarded.outcomes[0].outcome, AdOutcome::Skip);
}

}  // namespace
}  // namespace services::test
