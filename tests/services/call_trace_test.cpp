// Every call a stand-in receives is traced with its arguments.
#include <functional>
#include <string>

#include "services/adjust.h"
#include "services/facebook.h"
#include "services/firebase_analytics.h"
#include "services/game_analytics.h"
#include "services/max_sdk.h"
#include "services/vesk_analytics.h"
#include "services_fixture.h"

namespace services::test {
namespace {

// One row of the table: a label for failure messages, the call to make, the event name it must
// trace and the complete set of fields expected in that record.
struct CallCase {
    std::string what;
    std::function<void()> call;
    std::string ev;
    nlohmann::json record;
};

// Puts the SDKs into their started state before each test; a test that needs an SDK that has not
// started must reset first.
class CallTraceTest : public ServicesTest {
  protected:
    CallTraceTest() {
        // Started SDKs, so no call is marked dropped.
        Configure({{"facebook", {{"init", "already"}}}});
        GameAnalytics::Initialize();
        Adjust::start(AdjustConfig("token", AdjustEnvironment::Sandbox));
    }
};

// Each expected record is compared as a whole, so an extra field fails as surely as a missing one.
// Optional arguments that are left out must leave no key behind, while a score of 0 that is passed
// must still appear.
TEST_F(CallTraceTest, EachCallGivesOneRecordWithItsArguments) {
    using GA = GameAnalytics;
    using Firebase::Analytics::FirebaseAnalytics;
    using Firebase::Analytics::Parameter;
    // Several lambdas below capture these by reference, which is fine because the table is run
    // before this function returns.
    const std::string w = "world1", l = "level12", s = "stage";
    // The progression rows differ mainly in the type of the last argument: after two names, the
    // number 3 is recorded as a score, while the string s is recorded as progression03.
    const CallCase cases[] = {
        {"design",
         [] { GA::NewDesignEvent("Tutu_Enlarge"); },
         "design",
         {{"event", "Tutu_Enlarge"}}},
        {"design with value",
         [] { GA::NewDesignEvent("Shop", 2.5f); },
         "design",
         {{"event", "Shop"}, {"value", 2.5}}},
        {"progression 1",
         [&] { GA::NewProgressionEvent(GAProgressionStatus::Start, w); },
         "ga.progression",
         {{"status", "Start"}, {"progression01", "world1"}}},
        {"progression 1 score",
         [&] { GA::NewProgressionEvent(GAProgressionStatus::Start, w, 7); },
         "ga.progression",
         {{"status", "Start"}, {"progression01", "world1"}, {"score", 7}}},
        {"progression 2",
         [&] { GA::NewProgressionEvent(GAProgressionStatus::Complete, w, l); },
         "ga.progression",
         {{"status", "Complete"}, {"progression01", "world1"}, {"progression02", "level12"}}},
        {"progression 2 score",
         [&] { GA::NewProgressionEvent(GAProgressionStatus::Fail, w, l, 3); },
         "ga.progression",
         {{"status", "Fail"},
          {"progression01", "world1"},
          {"progression02", "level12"},
          {"score", 3}}},
        {"progression 3",
         [&] { GA::NewProgressionEvent(GAProgressionStatus::Fail, w, l, s); },
         "ga.progression",
         {{"status", "Fail"},
          {"progression01", "world1"},
          {"progression02", "level12"},
          {"progression03", "stage"}}},
        {"progression 3 score",
         [&] { GA::NewProgressionEvent(GAProgressionStatus::Start, w, l, s, 0); },
         "ga.progression",
         {{"status", "Start"},
          {"progression01", "world1"},
          {"progression02", "level12"},
          {"progression03", "stage"},
          {"score", 0}}},
        {"ad",
         [] {
             // With neither a duration nor an error given, the record has no key for either.
             GA::NewAdEvent(GAAdAction::Show, GAAdType::Interstitial, "max_sdk", "interstitial");
         },
         "ga.ad",
         {{"action", "Show"},
          {"type", "Interstitial"},
          {"sdk", "max_sdk"},
          {"placement", "interstitial"}}},
        {"ad with duration",
         [] {
             // The explicit 64-bit type marks the last argument as a duration, and an empty
             // placement is still recorded as an empty string.
             GA::NewAdEvent(GAAdAction::RewardReceived, GAAdType::RewardedVideo, "max_sdk", "",
                            std::int64_t{5000});
         },
         "ga.ad",
         {{"action", "RewardReceived"},
          {"type", "RewardedVideo"},
          {"sdk", "max_sdk"},
          {"placement", ""},
          {"duration", 5000}}},
        {"ad with error",
         [] {
             // The same argument position as the duration above, but the GAAdError type sends the
             // value to the error field. The record holds the plain number, so -23 comes through
             // unchanged.
             GA::NewAdEvent(GAAdAction::FailedShow, GAAdType::Banner, "max_sdk", "unit",
                            static_cast<GAAdError>(-23));
         },
         "ga.ad",
         {{"action", "FailedShow"},
          {"type", "Banner"},
          {"sdk", "max_sdk"},
          {"placement", "unit"},
          {"error", -23}}},
        {"dimension",
         [] { GA::SetCustomDimension01("revive with RV"); },
         "ga.dimension",
         {{"index", 1}, {"value", "revive with RV"}}},
        {"fb activate", [] { FB::ActivateApp(); }, "fb.activate", nlohmann::json::object()},
        {"fb event",
         [] {
             // Passing nullopt for the sum leaves valueToSum out of the record. The next case does
             // the reverse: it gives a sum but no parameters, and there params is present as null.
             FB::LogAppEvent("level_started", std::nullopt, services::Dictionary{{"level", 4}});
         },
         "fb.event",
         {{"name", "level_started"}, {"params", {{"level", 4}}}}},
        {"fb event with sum",
         [] { FB::LogAppEvent("purchase", 1.5f); },
         "fb.event",
         {{"name", "purchase"}, {"params", nullptr}, {"valueToSum", 1.5}}},
        {"adjust event",
         [] { Adjust::trackEvent(AdjustEvent("level_complete")); },
         "adjust.event",
         {{"token", "level_complete"}}},
        {"adjust pause", [] { Adjust::onPause(); }, "adjust.pause", nlohmann::json::object()},
        {"adjust resume", [] { Adjust::onResume(); }, "adjust.resume", nlohmann::json::object()},
        {"firebase name",
         [] { FirebaseAnalytics::LogEvent("opened"); },
         "firebase.event",
         {{"name", "opened"}, {"params", nlohmann::json::array()}}},
        {"firebase one",
         [] { FirebaseAnalytics::LogEvent("level_started", "level", 4); },
         "firebase.event",
         {{"name", "level_started"},
          {"params", nlohmann::json::array({{{"name", "level"}, {"value", 4}}})}}},
        {"firebase list",
         [] {
             // The name level is used twice on purpose. Parameters are traced as an array, not as
             // an object keyed by name, so both entries survive in order, and each keeps its own
             // type: the string -1, then 2.5, then the number 3.
             FirebaseAnalytics::LogEvent(
                 "level_failed",
                 {Parameter("level", "-1"), Parameter("time", 2.5), Parameter("level", 3)});
         },
         "firebase.event",
         {{"name", "level_failed"},
          {"params",
           {{{"name", "level"}, {"value", "-1"}},
            {{"name", "time"}, {"value", 2.5}},
            {{"name", "level"}, {"value", 3}}}}}},
        {"debugger", [] { MaxSdk::ShowMediationDebugger(); }, "max.debugger",
         nlohmann::json::object()},
    };
    for (const auto& c : cases) {
        // Adds the row's label to any failure, since all rows share the same assertions.
        SCOPED_TRACE(c.what);
        // Drops what the constructor and the previous row traced, so the count below covers this
        // call alone.
        trace.Clear();
        c.call();
        // Exactly one record is required, so a call that traces twice fails too. The assertion is
        // fatal and ends the whole test, leaving the remaining rows unrun, because the next line
        // indexes the first record.
        ASSERT_EQ(trace.records().size(), 1u);
        EXPECT_EQ(trace.records()[0]["ev"], c.ev);
        EXPECT_EQ(Last(c.ev), c.record);
    }
}

// A call made while the kit is delivering an event to its UA handlers is traced with a stream
// field naming that stream; the same call made directly has no such field.
TEST_F(CallTraceTest, CallsMadeFromAKitStreamNameTheStream) {
    using Firebase::Analytics::FirebaseAnalytics;
    // A fatal assertion inside a helper only returns from the helper, so this wrapper is what
    // stops the test when the configuration is refused. The uaStream list names the event logged
    // below, which lets it reach the UA handlers.
    ASSERT_NO_FATAL_FAILURE(Configure(
        {{"facebook", {{"init", "already"}}}, {"kit", {{"uaStream", {"level_complete"}}}}}));
    // Passes one kit event on to three SDKs, so a single LogEvent should leave one marked record
    // for each of them.
    auto forward = [](const VeskKit::VeskGameEvent& e) {
        FB::LogAppEvent(e.eventName);
        Adjust::trackEvent(AdjustEvent(e.eventName));
        FirebaseAnalytics::LogEvent(e.eventName);
    };
    // The handler has to be added before the event is logged. The records are read with no frame
    // run in between, so delivery happens inside LogEvent.
    VeskKit::Analytics::OnLogEventUA() += forward;
    VeskKit::Analytics::LogEvent("level_complete");
    // Made after delivery has ended, to show that the mark does not stick to later calls.
    FB::LogAppEvent("direct");
    for (const char* ev : {"fb.event", "adjust.event", "firebase.event"}) {
        SCOPED_TRACE(ev);
        auto records = Records(ev);
        // Facebook has two records, the forwarded one and then the direct one; the other two SDKs
        // received only the forwarded event. Index 0 is therefore the forwarded call in every
        // case.
        ASSERT_EQ(records.size(), std::string(ev) == "fb.event" ? 2u : 1u);
        EXPECT_EQ(records[0]["stream"], "ua");
    }
    EXPECT_FALSE(Last("fb.event").contains("stream")) << "a call from outside a stream";
}

// The third constructor argument is the one traced as allowSuppressLogLevel; the remaining options
// come from setters, apart from launchDeferredDeeplink, which is a plain field. A new option added
// to the record must be added here too, because the comparison is exact.
TEST_F(CallTraceTest, AdjustStartRecordsItsWholeConfiguration) {
    AdjustConfig config("abc123", AdjustEnvironment::Production, true);
    config.setLogLevel(AdjustLogLevel::Suppress);
    config.setSendInBackground(true);
    config.setEventBufferingEnabled(true);
    config.launchDeferredDeeplink = false;
    config.setDelayStart(1.5);
    Adjust::start(config);
    // The fixture has already started Adjust with another token, so the last start record is the
    // one to read.
    EXPECT_EQ(Last("adjust.start"), (nlohmann::json{{"appToken", "abc123"},
                                                    {"environment", "Production"},
                                                    {"allowSuppressLogLevel", true},
                                                    {"logLevel", "Suppress"},
                                                    {"sendInBackground", true},
                                                    {"eventBuffering", true},
                                                    {"launchDeferredDeeplink", false},
                                                    {"delayStart", 1.5}}));
}

TEST_F(CallTraceTest, AdjustEventsBeforeStartAreMarkedDropped) {
    // Undoes the start made by the fixture's constructor, which the next line confirms.
    ResetAll();
    EXPECT_FALSE(Adjust::isStarted());
    Adjust::trackEvent(AdjustEvent("level_started"));
    // An early event is not lost from the trace: it is recorded with dropped set to true, and a
    // warning names its token.
    EXPECT_EQ(Last("adjust.event"),
              (nlohmann::json{{"token", "level_started"}, {"dropped", true}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "level_started"));
}

}  // namespace
}  // namespace services::test
