// The kit's analytics events and its two event streams; the consent module.
#include <string>
#include <vector>

#include "services/vesk_analytics.h"
#include "services/vesk_gdpr.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using ::testing::ElementsAre;

// Logs events through the kit and checks them in two places: the handlers of the general and the
// user acquisition stream, and the trace. The fixture subscribes to both streams before each test
// body, and the handlers collect what arrives during LogEvent itself, so no frames are run. Events
// go to the general stream, and to the other one only if their name is on the configured list. The
// last test covers the consent status and its screen.
class KitAnalyticsTest : public ServicesTest {
  protected:
    // The general stream is subscribed first and the user acquisition stream second, an order that
    // shows in the trace. The first handler keeps whole events so that parameters can be checked,
    // the second just names.
    KitAnalyticsTest() {
        VeskKit::Analytics::OnLogEvent() +=
            [this](const VeskKit::VeskGameEvent& e) { general.push_back(e); };
        VeskKit::Analytics::OnLogEventUA() +=
            [this](const VeskKit::VeskGameEvent& e) { ua.push_back(e.eventName); };
    }
    std::vector<VeskKit::VeskGameEvent> general;
    std::vector<std::string> ua;
};

TEST_F(KitAnalyticsTest, EveryEventReachesTheGeneralStreamWithItsParameters) {
    VeskKit::Analytics::LogEvent("level_started",
                                 services::Dictionary{{"level", 4}, {"rank", "a"}});
    VeskKit::Analytics::LogEvent("opened");
    VeskKit::Analytics::LogEvent("AB value ", "Revive_RVTest", "1");
    ASSERT_EQ(general.size(), 3u);
    EXPECT_EQ(general[0].eventName, "level_started");
    ASSERT_TRUE(general[0].eventParams.has_value());
    std::vector<std::string> keys;
    for (const auto& [key, value] : *general[0].eventParams)
        keys.push_back(key + "=" + value.ToString());
    EXPECT_THAT(keys, ElementsAre("level=4", "rank=a")) << "in the order given";
    // An event without parameters has no dictionary at all, not an empty one; the trace shows this
    // as null.
    EXPECT_FALSE(general[1].eventParams.has_value());
    // From here on this local hides the fixture's member of the same name, so checks on the
    // received events have to stand above it.
    const nlohmann::json general = {{"streams", {"general"}}};
    EXPECT_THAT(
        Records("kit.event"),
        ElementsAre(nlohmann::json{{"name", "level_started"},
                                   {"params", {{"level", 4}, {"rank", "a"}}},
                                   {"answer", general}},
                    nlohmann::json{{"name", "opened"}, {"params", nullptr}, {"answer", general}},
                    nlohmann::json{{"name", "AB value "},
                                   {"param", "Revive_RVTest"},
                                   {"value", "1"},
                                   {"answer", general}}))
        << "the one-parameter form is told apart from the dictionary form";
}

TEST_F(KitAnalyticsTest, ParametersAreTracedInTheOrderGiven) {
    VeskKit::Analytics::LogEvent("mixed", services::Dictionary{{"z", 1}, {"a", 2}, {"m", 3}});
    // A plain nlohmann::json object sorts its keys, which would give a, m, z. The ordered records
    // keep z, a, m, and comparing the dumped text makes the order count.
    auto records = trace.OrderedOf("kit.event");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["params"].dump(), R"({"z":1,"a":2,"m":3})");
}

TEST_F(KitAnalyticsTest, SubscriptionsAndTheStreamsAnEventWentOutOnAreTraced) {
    // With this list the first event below goes out on both streams and the second on the general
    // one alone.
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"uaStream", {"level_complete"}}}}}));
    VeskKit::Analytics::OnLogEventUA().Add([](const VeskKit::VeskGameEvent&) {}, "Listener");
    VeskKit::Analytics::LogEvent("level_complete");
    VeskKit::Analytics::LogEvent("level_started");
    // The fixture's two anonymous handlers, then the named one.
    EXPECT_THAT(Records("kit.subscribe"),
                ElementsAre(nlohmann::json{{"stream", "general"}, {"handler", ""}},
                            nlohmann::json{{"stream", "ua"}, {"handler", ""}},
                            nlohmann::json{{"stream", "ua"}, {"handler", "Listener"}}));
    auto events = Records("kit.event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["answer"]["streams"], nlohmann::json({"general", "ua"}));
    EXPECT_EQ(events[1]["answer"]["streams"], nlohmann::json({"general"}));
}

TEST_F(KitAnalyticsTest, UserAcquisitionStreamGetsOnlyTheListedEvents) {
    // No list is configured yet, so the default decides: level_complete is on it and level_started
    // is not.
    VeskKit::Analytics::LogEvent("level_started", services::Dictionary{{"level", 1}});
    VeskKit::Analytics::LogEvent("level_complete", services::Dictionary{{"level", 1}});
    EXPECT_THAT(ua, ElementsAre("level_complete")) << "the default list";
    // A new list replaces the old one instead of adding to it, and it works at once for handlers
    // already subscribed. So level_complete, logged again below, no longer reaches the stream.
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"kit", {{"uaStream", {"level_started", "level_failed"}}}}}));
    VeskKit::Analytics::LogEvent("level_started");
    VeskKit::Analytics::LogEvent("level_complete");
    VeskKit::Analytics::LogEvent("level_failed");
    EXPECT_THAT(ua, ElementsAre("level_complete", "level_started", "level_failed"));
    // Two events under the default list and three under the new one; the list does not touch the
    // general stream.
    EXPECT_EQ(general.size(), 5u);
}

TEST_F(KitAnalyticsTest, ConsentStatusAsConfiguredAndScreenTraced) {
    // Read before anything is configured, so this is the default.
    EXPECT_EQ(VeskKit::VeskGDPR::Status(), VeskKit::UserStatus::DoesNotApply);
    for (auto [name, status] : {std::pair{"NotSet", VeskKit::UserStatus::NotSet},
                                {"Applies", VeskKit::UserStatus::Applies},
                                {"Unknown", VeskKit::UserStatus::Unknown}}) {
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"consent", name}}}}));
        EXPECT_EQ(VeskKit::VeskGDPR::Status(), status);
        // The name given in the settings and the name made from the status are the same, so the
        // two conversions have to agree.
        EXPECT_EQ(VeskKit::UserStatusName(status), name);
    }
    VeskKit::VeskGDPR::Show();
    // The loop's last round set "Unknown", and Show answers with the status in force.
    EXPECT_EQ(Last("kit.consent"),
              (nlohmann::json{{"op", "show"}, {"answer", {{"status", "Unknown"}}}}));
}

}  // namespace
}  // namespace services::test
