// Loading the ad network's remote variables into a record's fields by name.
#include <string>

#include "services/vesk_kit.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// A record with one field of each supported kind, filled from the kit's configured remote
// variables. Fields pairs each variable name with a member, and LoadRemoteVariables goes by these
// names to fill a Config that starts with its defaults. A variable that is absent or cannot be
// read leaves the default in place, which is how the tests tell a refused value from a loaded one.
// What was loaded, absent or unparsable is also traced.
struct Config {
    int Revive_RVTest = -1;
    float speed = 1.5f;
    bool enabled = false;
    std::string title = "none";
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"Revive_RVTest", &Config::Revive_RVTest},
                          engine::Field{"speed", &Config::speed},
                          engine::Field{"enabled", &Config::enabled},
                          engine::Field{"title", &Config::title}};
    }
};

class KitRemoteTest : public ServicesTest {};

TEST_F(KitRemoteTest, PresentVariablesFillTheirFields) {
    // Values may come in their own JSON type or as text: the speed is a string here and is still
    // read as 2.25.
    Configure(
        {{"kit",
          {{"remote",
            {{"Revive_RVTest", 1}, {"speed", "2.25"}, {"enabled", true}, {"title", "gold"}}}}}});
    Config config;
    VeskKit::AdNetwork::LoadRemoteVariables(config);
    EXPECT_EQ(config.Revive_RVTest, 1);
    EXPECT_FLOAT_EQ(config.speed, 2.25f);
    EXPECT_TRUE(config.enabled);
    EXPECT_EQ(config.title, "gold");
}

TEST_F(KitRemoteTest, AbsentAndUnparsableVariablesLeaveTheField) {
    // "revive" is no number and "1" is no bool, so both count as unparsable. A null counts as
    // absent, just like the title, which is not given at all.
    Configure(
        {{"kit",
          {{"remote", {{"Revive_RVTest", "revive"}, {"enabled", "1"}, {"speed", nullptr}}}}}});
    Config config;
    VeskKit::AdNetwork::LoadRemoteVariables(config);
    EXPECT_EQ(config.Revive_RVTest, -1);
    EXPECT_FLOAT_EQ(config.speed, 1.5f);
    EXPECT_FALSE(config.enabled);
    EXPECT_EQ(config.title, "none");
    EXPECT_EQ(Last("kit.remote"),
              (nlohmann::json{{"loaded", nlohmann::json::object()},
                              {"absent", {"speed", "title"}},
                              {"unparsable", {{"Revive_RVTest", "revive"}, {"enabled", "1"}}}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Revive_RVTest = \"revive\""));
}

TEST_F(KitRemoteTest, WholeNumbersParseStrictly) {
    struct Case {
        nlohmann::json remote;
        int expected;
    };
    // Blanks around the number and a single sign are accepted. 2147483648 is one more than an int
    // can hold, and 1.0 is refused although it is whole, because it is a floating-point value in
    // JSON. Refused values leave the default of -1.
    const Case cases[] = {
        {"0", 0},           {" 12 ", 12}, {"+3", 3}, {"-1", -1},    {2147483647, 2147483647},
        {"2147483648", -1}, {"1.5", -1},  {1.0, -1}, {"12abc", -1}, {"+-3", -1},
        {"", -1},           {false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote.dump());
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"remote", {{"Revive_RVTest", c.remote}}}}}}));
        Config config;
        VeskKit::AdNetwork::LoadRemoteVariables(config);
        EXPECT_EQ(config.Revive_RVTest, c.expected);
    }
}

TEST_F(KitRemoteTest, BoolsReadTheWordInAnyCase) {
    for (auto [text, expected] : {std::pair{"TRUE", true}, {"False", false}, {"true", true}}) {
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"remote", {{"enabled", text}}}}}}));
        Config config;
        // Starts from the opposite value, so a text that is not read leaves the field wrong and
        // the check fails.
        config.enabled = !expected;
        VeskKit::AdNetwork::LoadRemoteVariables(config);
        EXPECT_EQ(config.enabled, expected) << text;
    }
}

}  // namespace
}  // namespace services::test
