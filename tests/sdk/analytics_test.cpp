/*
 * Follows analytics events from their source to each SDK and checks what arrives, reading trace
 * records and console lines as the evidence. Level events take two routes: one goes straight to
 * GameAnalytics, the other through the kit, whose streams are passed on by the Facebook, Adjust
 * and Firebase forwarders. Tests set the flags that govern subscription before the boot, because
 * forwarders subscribe while the SDKs start. The GameAnalytics switches and the world index are
 * looked up again on each event, so tests can change them on a running world.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/quor_adjust_wrapper.h"
#include "sdk/quor_facebook_wrapper.h"
#include "sdk/quor_firebase_wrapper.h"
#include "sdk/quor_game_analytics.h"
#include "sdk/quor_game_analytics_wrapper.h"
#include "sdk/quor_vesk_kit_wrapper.h"
#include "services/vesk_analytics.h"
#include "tests/sdk/sdk_fixture.h"

namespace QuorSdk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using json = nlohmann::json;

class AnalyticsTest : public SdkTest {
  protected:
    // Dereferences the wrapper's static pointer without a check, so call it only after Boot or
    // BootReady has set it.
    QuorSdkAnalytics& Analytics() { return *QuorVeskKitWrapper::Analytics; }
    // Holds error lines only; an empty result says nothing about Info lines.
    std::vector<std::string> Errors() const { return Lines(engine::LogLevel::Error); }
};

// Level events

TEST_F(AnalyticsTest, BonusLevelFailureReachesKitAndGameAnalytics) {
    AllOn();
    BootReady();
    Analytics().LevelFailed(-1);
    auto kit = Records("kit.event");
    // ASSERT rather than EXPECT, because the lines below index element 0 and must not run on an
    // empty list.
    ASSERT_EQ(kit.size(), 1u);
    EXPECT_EQ(kit[0]["name"], "level_failed");
    EXPECT_EQ(kit[0]["params"], json({{"level", -1}}));
    auto progression = Records("ga.progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["status"], "Fail");
    EXPECT_EQ(progression[0]["progression01"], "world1");
    // The number is appended to "level" with its sign, so -1 becomes "level-1".
    EXPECT_EQ(progression[0]["progression02"], "level-1");
    // Without a score the key is left out altogether rather than sent as zero or null.
    EXPECT_FALSE(progression[0].contains("score"));
}

TEST_F(AnalyticsTest, EachLevelEventHasItsNameAndStatus) {
    AllOn();
    BootReady();
    Analytics().LevelStarted(2);
    Analytics().LevelComplete(2);
    Analytics().LevelFailed(2);
    std::vector<std::string> names, statuses;
    // Records come back in the order they were traced, so the two name lists below also prove the
    // order of the three calls.
    for (auto& record : Records("kit.event")) names.push_back(record["name"]);
    for (auto& record : Records("ga.progression")) statuses.push_back(record["status"]);
    EXPECT_THAT(names, ElementsAre("level_started", "level_complete", "level_failed"));
    EXPECT_THAT(statuses, ElementsAre("Start", "Complete", "Fail"));
}

TEST_F(AnalyticsTest, ScoreGoesOnlyToTheKitUnderRank) {
    AllOn();
    BootReady();
    Analytics().LevelComplete(5, services::Value(120));
    // The kit gets the score 120 under the key "rank" beside the level, while the GameAnalytics
    // record has no score at all. Using at(0) makes a missing record throw and fail the test
    // instead of reading past the end.
    EXPECT_EQ(Records("kit.event").at(0)["params"], json({{"level", 5}, {"rank", 120}}));
    EXPECT_FALSE(Records("ga.progression").at(0).contains("score"));
}

TEST_F(AnalyticsTest, WorldIndexComesFromTheAssetAndNegativeGivesWorldOne) {
    AllOn();
    BootReady();
    // Changed after the boot and again between two events, which shows that the index is read for
    // each event and not kept from the start. 3 gives "world3"; -4 is negative and falls back to
    // "world1".
    Asset<QuorGameAnalyticsInfo>()._defaultWorldIndex = 3;
    Analytics().LevelStarted(7);
    Asset<QuorGameAnalyticsInfo>()._defaultWorldIndex = -4;
    Analytics().LevelStarted(8);
    auto progression = Records("ga.progression");
    ASSERT_EQ(progression.size(), 2u);
    EXPECT_EQ(progression[0]["progression01"], "world3");
    EXPECT_EQ(progression[0]["progression02"], "level7");
    EXPECT_EQ(progression[1]["progression01"], "world1");
}

TEST_F(AnalyticsTest, MasterSwitchOffSendsNothingAnywhereAndWritesNoTurnedOffLines) {
    AllOn();
    // Facebook and Adjust are disabled as well, because a disabled but subscribed SDK normally
    // writes a turned-off error line. With the master switch off that line must not appear either,
    // so the error list at the end stays empty.
    Asset<QuorFacebookInfo>()._enableFacebookEvent = false;
    Asset<QuorAdjustInfo>()._enableAdjustEvent = false;
    Asset<QuorSdkConfiguretionInfo>().logAnalyticsEvent = false;
    BootReady();
    Analytics().LevelStarted(1);
    VeskKit::Analytics::LogEvent("custom", services::Dictionary{{"a", 1}});
    EXPECT_EQ(Records("kit.event").size(), 1u);  // only the direct kit call above
    EXPECT_THAT(Records("ga.progression"), IsEmpty());
    EXPECT_THAT(Records("fb.event"), IsEmpty());
    EXPECT_THAT(Records("adjust.event"), IsEmpty());
    EXPECT_THAT(Records("firebase.event"), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AnalyticsTest, GameAnalyticsDropsEventsUntilItHasStarted) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0.5}}}}));
    Boot();
    // The kit is ready at 0.5 s and GameAnalytics starts at about 0.6 s, so 0.55 s falls into the
    // gap between them.
    RunUntil(0.55);  // ready, GameAnalytics starts 0.1 s later
    Analytics().LevelStarted(1);
    EXPECT_THAT(Records("ga.progression"), IsEmpty());
    EXPECT_EQ(Records("kit.event").size(), 1u);
    RunUntil(0.7);
    Analytics().LevelStarted(1);
    // One record, not two: the event sent during the gap was dropped and is not replayed once
    // GameAnalytics runs.
    EXPECT_EQ(Records("ga.progression").size(), 1u);
}

// One row of the switch table: the first three fields are copied into the settings, and sent says
// whether a progression record is expected.
struct ProgressionSwitches {
    bool master, enable, track, sent;
};

class ProgressionRoutingTest : public AnalyticsTest,
                               public ::testing::WithParamInterface<ProgressionSwitches> {};

TEST_P(ProgressionRoutingTest, ProgressionNeedsAllThreeSwitches) {
    AllOn();
    BootReady();
    // The switches are set after BootReady, when GameAnalytics is already running, so a missing
    // record can only come from a switch and not from a late start.
    Asset<QuorSdkConfiguretionInfo>().logAnalyticsEvent = GetParam().master;
    Asset<QuorGameAnalyticsInfo>()._enableGameAnalyticsEvent = GetParam().enable;
    Asset<QuorGameAnalyticsInfo>()._trackProgressionEvent = GetParam().track;
    // Calls the wrapper directly, so neither the level event methods nor the kit take part in the
    // result.
    QuorGameAnalyticsWrapper::Instance->ProgressionEvents(GAProgressionStatus::Start, 4);
    EXPECT_EQ(Records("ga.progression").size(), GetParam().sent ? 1u : 0u);
}

// The first row has everything on; each later row turns off exactly one switch, which proves that
// any one of them is enough to block the event.
INSTANTIATE_TEST_SUITE_P(Switches, ProgressionRoutingTest,
                         ::testing::Values(ProgressionSwitches{true, true, true, true},
                                           ProgressionSwitches{false, true, true, false},
                                           ProgressionSwitches{true, false, true, false},
                                           ProgressionSwitches{true, true, false, false}));

// Same layout as the progression rows, but track goes to the separate ad flag.
struct AdSwitches {
    bool master, enable, track, sent;
};

class AdRoutingTest : public AnalyticsTest, public ::testing::WithParamInterface<AdSwitches> {};

TEST_P(AdRoutingTest, AdEventNeedsAllThreeSwitches) {
    AllOn();
    BootReady();
    Asset<QuorSdkConfiguretionInfo>().logAnalyticsEvent = GetParam().master;
    Asset<QuorGameAnalyticsInfo>()._enableGameAnalyticsEvent = GetParam().enable;
    // Ad events have their own track flag; the progression flag is left as AllOn set it.
    Asset<QuorGameAnalyticsInfo>()._trackAdEvent = GetParam().track;
    QuorGameAnalyticsWrapper::Instance->AdEvent(GAAdAction::Show, GAAdType::Interstitial, "max_sdk",
                                                "interstitial");
    EXPECT_EQ(Records("ga.ad").size(), GetParam().sent ? 1u : 0u);
}

// Again one row with everything on, then one row for each switch turned off alone.
INSTANTIATE_TEST_SUITE_P(Switches, AdRoutingTest,
                         ::testing::Values(AdSwitches{true, true, true, true},
                                           AdSwitches{false, true, true, false},
                                           AdSwitches{true, false, true, false},
                                           AdSwitches{true, true, false, false}));

TEST_F(AnalyticsTest, ProgressionWithScoreUsesTheScoreOverload) {
    AllOn();
    BootReady();
    // The arguments after the status are level 3, world 2 and score 50. The world passed here is
    // used for the record, giving "world2", and the score is sent as the number 50.
    QuorGameAnalyticsWrapper::Instance->ProgressionEvents(GAProgressionStatus::Complete, 3, 2, 50);
    auto progression = Records("ga.progression");
    ASSERT_EQ(progression.size(), 1u);
    EXPECT_EQ(progression[0]["progression01"], "world2");
    EXPECT_EQ(progression[0]["score"], 50);
}

TEST_F(AnalyticsTest, TestComponentSendsLevelOneEvents) {
    AllOn();
    BootReady();
    // The component is driven through its Invoke methods, with no user interface needed. Each call
    // has to send its event for level 1, hence three kit records with equal parameters.
    auto& control = engine::CreateGameObject("control").AddComponent<QuorGameAnalytics>();
    control.InvokeLevelStart();
    control.InvokeLevelComplete();
    control.InvokeLevelFailed();
    auto kit = Records("kit.event");
    ASSERT_EQ(kit.size(), 3u);
    for (auto& record : kit) EXPECT_EQ(record["params"], json({{"level", 1}}));
}

// Forwarding of kit events

TEST_F(AnalyticsTest, GeneralStreamReachesEverySubscribedSdk) {
    AllOn();
    BootReady();
    // Drops the lines written during startup, so that the exact match on Info lines at the end
    // sees only those caused by this event.
    log.Clear();
    VeskKit::Analytics::LogEvent("level_started", services::Dictionary{{"level", 4}});
    auto fb = Records("fb.event");
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0]["name"], "level_started");
    // Facebook receives the value as the number 4 in a dictionary, whereas Firebase further down
    // gets a list of name and value pairs.
    EXPECT_EQ(fb[0]["params"], json({{"level", 4}}));
    auto adjust = Records("adjust.event");
    ASSERT_EQ(adjust.size(), 1u);
    // Adjust has no separate name field in its record: the event name itself is passed as the
    // token.
    EXPECT_EQ(adjust[0]["token"], "level_started");
    auto firebase = Records("firebase.event");
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]["name"], "level_started");
    EXPECT_EQ(firebase[0]["params"],
              json::array({{{"name", "level"}, {"value", "4"}}}));  // as text
    // Adjust subscribes at once, Facebook only once its SDK has started.
    EXPECT_THAT(
        Lines(engine::LogLevel::Info),
        ElementsAre(Info(" [Adjust] [EventName] : level_started [EventParams]\nlevel = 4"),
                    Info(" [Facebook] [EventName] : level_started [EventParams]\nlevel = 4")));
}

TEST_F(AnalyticsTest, UserAcquisitionStreamUsesItsOwnPrefixes) {
    AllOn();
    // Switches off the general stream for all three SDKs through pointers to their flags, so
    // whatever arrives below must have come over the UA stream.
    for (auto* flags : {&Asset<QuorFacebookInfo>()._subscribeToVeskEvent,
                        &Asset<QuorAdjustInfo>()._subscribeToVeskEvent,
                        &Asset<QuorFirebaseInfo>()._subscribeToVeskEvent})
        *flags = false;
    Asset<QuorFacebookInfo>()._subscribeToVeskEventUA = true;
    Asset<QuorAdjustInfo>()._subscribeToVeskEventUA = true;
    Asset<QuorFirebaseInfo>()._subscribeToVeskEventUA = true;
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"kit", {{"readyAfter", 0}, {"uaStream", {"level_complete"}}}}}));
    Boot();
    RunUntil(0.5);
    log.Clear();
    // This name is not in the configured uaStream list, so the UA forwarders never see it. The
    // next event is in the list and reaches each SDK once.
    VeskKit::Analytics::LogEvent("level_started", services::Dictionary{{"level", 1}});
    EXPECT_THAT(Records("fb.event"), IsEmpty());
    VeskKit::Analytics::LogEvent("level_complete", services::Dictionary{{"level", 1}});
    EXPECT_EQ(Records("fb.event").size(), 1u);
    EXPECT_EQ(Records("adjust.event").size(), 1u);
    EXPECT_EQ(Records("firebase.event").size(), 1u);
    // The prefixes differ in form, "Adjust|UA" with a bar and "FacebookUA" without, and the match
    // is exact. Three SDKs received the event but only two lines are expected, since Firebase
    // forwards without writing one.
    EXPECT_THAT(
        Lines(engine::LogLevel::Info),
        ElementsAre(Info(" [Adjust|UA] [EventName] : level_complete [EventParams]\nlevel = 1"),
                    Info(" [FacebookUA] [EventName] : level_complete [EventParams]\nlevel = 1")));
}

// Pairs an SDK's label, which selects the flag to clear and names the test, with the trace record
// that must stay absent.
struct Unsubscribed {
    const char* label;
    const char* ev;
};

class UnsubscribedTest : public AnalyticsTest,
                         public ::testing::WithParamInterface<Unsubscribed> {};

// Only the general flag is cleared here. AllOn leaves the UA flags off, so clearing it takes away
// the SDK's last subscription.
TEST_P(UnsubscribedTest, BothFlagsOffMeansNoKitEventAtAll) {
    AllOn();
    // Copied into a std::string so that the comparisons below compare text and not pointers.
    std::string sdk = GetParam().label;
    if (sdk == "Facebook") Asset<QuorFacebookInfo>()._subscribeToVeskEvent = false;
    if (sdk == "Adjust") Asset<QuorAdjustInfo>()._subscribeToVeskEvent = false;
    if (sdk == "Firebase") Asset<QuorFirebaseInfo>()._subscribeToVeskEvent = false;
    BootReady();
    QuorVeskKitWrapper::Analytics->LevelComplete(2);
    VeskKit::Analytics::LogEvent("custom");
    EXPECT_THAT(Records(GetParam().ev), IsEmpty());
    EXPECT_EQ(Records("ga.progression").size(), 1u);  // level events still reach GameAnalytics
}

// The label becomes the suffix of the test name, so each has to be unique and made of characters
// GoogleTest accepts there, with no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Sdks, UnsubscribedTest,
                         ::testing::Values(Unsubscribed{"Facebook", "fb.event"},
                                           Unsubscribed{"Adjust", "adjust.event"},
                                           Unsubscribed{"Firebase", "firebase.event"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Subscribing and sending are checked separately: the forwarder still receives the event, and the
// refusal happens when it tries to send. Adjust's line comes first because it subscribed first.
TEST_F(AnalyticsTest, DisabledButSubscribedSdkWritesTurnedOffLine) {
    AllOn();
    Asset<QuorFacebookInfo>()._enableFacebookEvent = false;
    Asset<QuorAdjustInfo>()._enableAdjustEvent = false;
    BootReady();
    VeskKit::Analytics::LogEvent("custom");
    EXPECT_THAT(Records("fb.event"), IsEmpty());
    EXPECT_THAT(Records("adjust.event"), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre(Error("'logAdjustEvent' is currently turned off from "
                                            "QuorSDkIntegrationManager, please set it to 'true'"),
                                      Error("'logEventOnFacebook' is currently turned off from "
                                            "QuorSDkIntegrationManager, please set it to 'true'")));
}

// Firebase behaves differently from Facebook and Adjust: its subscribe flag is still on, yet
// disabling it gives no error line.
TEST_F(AnalyticsTest, FirebaseDisabledIsNeverSubscribedAndDropsSilently) {
    AllOn();
    Asset<QuorFirebaseInfo>()._enableFirebaseAnalyticsEvent = false;
    BootReady();
    VeskKit::Analytics::LogEvent("custom");
    EXPECT_THAT(Records("firebase.event"), IsEmpty());
    EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(AnalyticsTest, FacebookFailingNeverSubscribes) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"kit", {{"readyAfter", 0}}}, {"facebook", {{"init", "fail"}}}}));
    Boot();
    RunUntil(0.5);
    VeskKit::Analytics::LogEvent("custom");
    EXPECT_THAT(Records("fb.event"), IsEmpty());
    // A failed init must not go on to activation either.
    EXPECT_THAT(Records("fb.activate"), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre(Error("Failed to Initialize the Facebook SDK")));
    EXPECT_EQ(Records("adjust.event").size(), 1u);  // the others go on
}

// When the SDK is already running, the wrapper makes no init call and only writes an Info line.
// That path does not subscribe, so later kit events do not reach Facebook.
TEST_F(AnalyticsTest, FacebookAlreadyInitialisedNeverSubscribes) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"kit", {{"readyAfter", 0}}}, {"facebook", {{"init", "already"}}}}));
    Boot();
    RunUntil(0.5);
    VeskKit::Analytics::LogEvent("custom");
    EXPECT_THAT(Records("fb.init"), IsEmpty());
    EXPECT_THAT(Records("fb.event"), IsEmpty());
    EXPECT_THAT(Lines(engine::LogLevel::Info), Contains(Info("FacebookSDK already initialized")));
}

TEST_F(AnalyticsTest, FacebookEventWithoutTheSdkIsRefusedWithItsName) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"kit", {{"readyAfter", 0}}}, {"facebook", {{"init", "fail"}}}}));
    Boot();
    RunUntil(0.5);
    // Removes the init failure line, leaving the refusal as the only error to match.
    log.Clear();
    // Goes past the forwarder, which was never subscribed, to reach the wrapper's own check that
    // the SDK has started. The event name follows the message on a new line.
    QuorFacebookWrapper::Instance->LogEvent("early", std::nullopt);
    EXPECT_THAT(Errors(), ElementsAre(Error("Failed to log event for facebook analytics!\nearly")));
    EXPECT_THAT(Records("fb.event"), IsEmpty());
}

TEST_F(AnalyticsTest, FirebaseUnavailableLogsEngineErrorAndNeverSubscribes) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(Configure(
        {{"kit", {{"readyAfter", 0}}}, {"firebase", {{"status", "UnavailableMissing"}}}}));
    Boot();
    RunUntil(0.5);
    VeskKit::Analytics::LogEvent("custom");
    EXPECT_THAT(Records("firebase.event"), IsEmpty());
    // Compared as plain text without the Error helper, because this line does not carry the
    // layer's own formatting. The same holds for "Firebase Initialized" below.
    EXPECT_THAT(Errors(), ElementsAre("Firebase: Could not resolve all Firebase dependencies: "
                                      "UnavailableMissing"));
    EXPECT_THAT(Lines(engine::LogLevel::Info), Not(Contains("Firebase Initialized")));
}

TEST_F(AnalyticsTest, FirebaseSubscribesOnTheMainThreadAfterItsCheck) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0}}}}));
    Boot();
    // The check completes on a worker; until its continuation ran on a frame, nothing is
    // forwarded.
    VeskKit::Analytics::LogEvent("before");
    RunUntil(0.5);
    VeskKit::Analytics::LogEvent("after");
    auto firebase = Records("firebase.event");
    // The first event is lost and not queued, so only the one sent after the subscription arrives.
    ASSERT_EQ(firebase.size(), 1u);
    EXPECT_EQ(firebase[0]["name"], "after");
}

TEST_F(AnalyticsTest, FirebaseParametersAreTextsInDictionaryOrder) {
    AllOn();
    BootReady();
    // Covers each kind of conversion to text: 1.5 becomes "1.5", true becomes "True" with a
    // capital, null becomes an empty text and a string stays as it is. The keys are out of
    // alphabetical order on purpose, to show that insertion order is kept.
    VeskKit::Analytics::LogEvent(
        "mixed", services::Dictionary{{"z", 1.5}, {"a", true}, {"m", nullptr}, {"n", "x"}});
    auto firebase = Records("firebase.event");
    ASSERT_EQ(firebase.size(), 1u);
    std::vector<std::string> sent;
    for (const auto& parameter : firebase[0]["params"])
        sent.push_back(parameter["name"].get<std::string>() + "=" +
                       parameter["value"].get<std::string>());
    EXPECT_THAT(sent, ElementsAre("z=1.5", "a=True", "m=", "n=x"));
}

TEST_F(AnalyticsTest, ForwardersAreTracedAsTheySubscribeAndFirebaseEventsNameTheirStream) {
    AllOn();
    // Adds a second Firebase subscription to the three general ones, which makes the four expected
    // below.
    Asset<QuorFirebaseInfo>()._subscribeToVeskEventUA = true;
    BootReady();
    auto subscriptions = Records("kit.subscribe");
    ASSERT_EQ(subscriptions.size(), 4u);
    EXPECT_EQ(subscriptions[0], json({{"stream", "general"}, {"handler", "AdjustForwarder"}}))
        << "Adjust subscribes at once";
    // Only Adjust's first place is fixed; the others subscribe as their SDKs finish starting, so
    // their order is left open. With the size check, these three and Adjust account for all four
    // entries.
    EXPECT_THAT(subscriptions, ::testing::IsSupersetOf(
                                   {json({{"stream", "general"}, {"handler", "FacebookForwarder"}}),
                                    json({{"stream", "general"}, {"handler", "FirebaseForwarder"}}),
                                    json({{"stream", "ua"}, {"handler", "FirebaseUAForwarder"}})}));
    // This event belongs to both streams, so Firebase, subscribed to both, sends it twice, while
    // Facebook sends it from the general stream only.
    VeskKit::Analytics::LogEvent("level_complete", services::Dictionary{{"level", 2}});
    std::vector<std::string> streams;
    for (auto& record : Records("firebase.event")) streams.push_back(record["stream"]);
    EXPECT_THAT(streams, ElementsAre("general", "ua"));
    EXPECT_EQ(Records("fb.event").at(0)["stream"], "general");
}

// Adjust

TEST_F(AnalyticsTest, AdjustStartsFromItsAsset) {
    // Filled in before the boot, because the values are handed over when Adjust starts.
    auto& adjust = Asset<QuorAdjustInfo>();
    adjust._appTokenForAndroid = "token";
    adjust._environment = AdjustEnvironment::Production;
    adjust._logLevel = AdjustLogLevel::Warn;
    adjust._startDelay = 2.5f;
    adjust._eventBuffering = true;
    adjust._sendInBackground = true;
    adjust._launchDeferredDeeplink = false;
    BootReady();
    auto start = Records("adjust.start");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0]["environment"], "Production");
    EXPECT_EQ(start[0]["logLevel"], "Warn");
    // Derived from the log level rather than set in the asset: Warn gives false, and the next test
    // shows that Suppress gives true.
    EXPECT_EQ(start[0]["allowSuppressLogLevel"], false);
    // 2.5 has an exact binary form, so the float from the asset equals this double without a
    // tolerance.
    EXPECT_EQ(start[0]["delayStart"], 2.5);
    EXPECT_EQ(start[0]["eventBuffering"], true);
    EXPECT_EQ(start[0]["sendInBackground"], true);
    EXPECT_EQ(start[0]["launchDeferredDeeplink"], false);
}

TEST_F(AnalyticsTest, AdjustSuppressLevelAllowsSuppression) {
    // No settings are changed here, so the level checked below is the one the fixture's asset
    // starts with.
    BootReady();
    EXPECT_EQ(Records("adjust.start").at(0)["allowSuppressLogLevel"], true);
    EXPECT_EQ(Records("adjust.start").at(0)["logLevel"], "Suppress");
}

TEST_F(AnalyticsTest, AdjustHearsPauseAndResume) {
    Boot();
    // Paused and resumed after Boot alone; each change must reach Adjust exactly once and in this
    // order.
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_THAT(Sequence({"adjust.pause", "adjust.resume"}),
                ElementsAre("adjust.pause", "adjust.resume"));
}

}  // namespace
}  // namespace QuorSdk::test
