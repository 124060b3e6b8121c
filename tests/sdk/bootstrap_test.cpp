/*
 * Checks what the SDK layer creates and starts at each stage of startup. Boot runs the start
 * hooks, which create the wrappers; the ad controllers and the SDK starts wait for the kit to be
 * ready, and GameAnalytics follows about 0.1 s later. Tests choose the moment of readiness through
 * Configure, move time on with RunUntil and read the order of steps from the trace. Further tests
 * cover the console text of kit events, the mediation debugger and the values in the shipped
 * settings assets.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/component.h"
#include "sdk/game_analytics_object.h"
#include "sdk/quor_adjust_wrapper.h"
#include "sdk/quor_facebook_wrapper.h"
#include "sdk/quor_firebase_wrapper.h"
#include "sdk/quor_game_analytics_wrapper.h"
#include "sdk/quor_vesk_kit_wrapper.h"
#include "services/vesk_analytics.h"
#include "services/vesk_kit.h"
#include "tests/sdk/sdk_fixture.h"

namespace QuorSdk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class BootstrapTest : public SdkTest {};

TEST_F(BootstrapTest, StartHooksSetEntryPointButNoControllers) {
    // With this setting the kit is not ready by the end of Boot, so only the work of the start
    // hooks is visible.
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", nullptr}}}}));
    Boot();
    // Stops the test here if the wrapper is missing, since the next line dereferences it.
    ASSERT_TRUE(QuorVeskKitWrapper::Instance);
    EXPECT_EQ(QuorVeskKitWrapper::Instance->gameObject().name(), "QuorVeskKitWrapper");
    EXPECT_TRUE(QuorVeskKitWrapper::Analytics);
    EXPECT_TRUE(QuorFacebookWrapper::Instance);
    EXPECT_TRUE(QuorAdjustWrapper::Instance);
    EXPECT_TRUE(QuorGameAnalyticsWrapper::Instance);
    EXPECT_TRUE(QuorFirebaseWrapper::Instance);
    EXPECT_NE(world.Find("Quor_GameAnalytics"), nullptr);
    EXPECT_FALSE(QuorVeskKitWrapper::RewardedAd);
    EXPECT_FALSE(QuorVeskKitWrapper::InterstitialAd);
    EXPECT_FALSE(QuorVeskKitWrapper::BannerAd);
    // The start hooks themselves write nothing.
    EXPECT_THAT(log.lines(), IsEmpty());
}

TEST_F(BootstrapTest, KitNeverReadyLeavesControllersEmptyAndSdksUnstarted) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", "never"}}}}));
    Boot();
    RunUntil(5);
    EXPECT_FALSE(QuorVeskKitWrapper::RewardedAd);
    EXPECT_FALSE(QuorVeskKitWrapper::InterstitialAd);
    EXPECT_FALSE(QuorVeskKitWrapper::BannerAd);
    // Looking the object up by name shows that no controller was created at all, not merely that
    // the static pointer was left unset.
    EXPECT_EQ(world.Find("QuorVeskKitRewardedAdController"), nullptr);
    EXPECT_THAT(Sequence({"fb.init", "adjust.start", "firebase.check", "ga.init", "kit.ad"}),
                IsEmpty());
    // Level events still reach the kit; GameAnalytics has not started, so it gets nothing.
    QuorVeskKitWrapper::Analytics->LevelStarted(3);
    EXPECT_EQ(Records("kit.event").size(), 1u);
    EXPECT_THAT(Records("ga.progression"), IsEmpty());
}

TEST_F(BootstrapTest, KitReadyCreatesControllersThenStartsSdksInOrder) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 2.0}}}}));
    Boot();
    // Just before the kit's ready time of 2.0 s; the later stop at 2.5 s also leaves room for the
    // GameAnalytics delay.
    RunUntil(1.9);
    EXPECT_FALSE(QuorVeskKitWrapper::RewardedAd);
    RunUntil(2.5);
    ASSERT_TRUE(QuorVeskKitWrapper::RewardedAd);
    ASSERT_TRUE(QuorVeskKitWrapper::InterstitialAd);
    ASSERT_TRUE(QuorVeskKitWrapper::BannerAd);
    EXPECT_EQ(QuorVeskKitWrapper::RewardedAd->gameObject().name(),
              "QuorVeskKitRewardedAdController");
    EXPECT_EQ(QuorVeskKitWrapper::InterstitialAd->gameObject().name(),
              "QuorVeskKitInterstitialAdController");
    EXPECT_EQ(QuorVeskKitWrapper::BannerAd->gameObject().name(), "QuorVeskKitBannerAdController");
    // The list given to Sequence only selects record names; the order comes from the trace. The
    // automatic banner request, kit.ad, therefore comes before ga.init, which waits for its delay.
    EXPECT_THAT(
        Sequence({"kit.ready", "fb.init", "adjust.start", "firebase.check", "ga.init", "kit.ad"}),
        ElementsAre("kit.ready", "fb.init", "adjust.start", "firebase.check", "kit.ad", "ga.init"));
    auto ready = trace.Of("kit.ready").front()["t"].get<double>();
    auto ga = trace.Of("ga.init").front()["t"].get<double>();
    // The delay can only end on a frame, so the measured 0.1 s may be off by a frame; the
    // tolerance is one and a half.
    EXPECT_NEAR(ga - ready, 0.1, 1.5 * kFrame);
    EXPECT_THAT(Lines(engine::LogLevel::Info),
                ::testing::IsSupersetOf({Info("VeskKit Initialized"), Info("Adjust Initialized"),
                                         Info("FacebookSDK initialized"),
                                         std::string("Firebase Initialized")}));
}

TEST_F(BootstrapTest, KitReadyBeforeTheLayerListenedStillStartsIt) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0}}}}));
    // Asking the kit before Boot makes it ready before any wrapper can listen, so the layer has to
    // notice this state itself instead of waiting for a signal.
    ASSERT_TRUE(VeskKit::IsInitialized());  // the kit starts when first asked
    Boot();
    // True straight after Boot, with no frames run in between. Only GameAnalytics needs the
    // RunUntil below, because of its delay.
    EXPECT_TRUE(QuorVeskKitWrapper::RewardedAd);
    EXPECT_EQ(trace.Of("fb.init").size(), 1u);
    RunUntil(1);
    EXPECT_EQ(trace.Of("ga.init").size(), 1u);
}

TEST_F(BootstrapTest, KitReadyStepsRunOnceWhenTheKitAlsoCallsTheLateHandler) {
    AllOn();
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"readyAfter", 0}}}}));
    Boot();
    // A kit that still calls the handlers added after it was ready.
    VeskKit::OnInitialized().Invoke();
    RunUntil(1);
    // Each start step must appear once although the ready handler was invoked a second time.
    for (const char* ev : {"fb.init", "adjust.start", "firebase.check", "ga.init"})
        EXPECT_EQ(trace.Of(ev).size(), 1u) << ev;
    // A forwarder subscribed twice would send each event twice. Three is the number of general
    // streams that AllOn turns on.
    EXPECT_EQ(Records("kit.subscribe").size(), 3u) << "each forwarder once";
    auto lines = Lines(engine::LogLevel::Info);
    // Counted, because a Contains check would also pass if the line had been written twice.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), Info("VeskKit Initialized")), 1);
}

TEST_F(BootstrapTest, ControllersAreCreatedOnlyOnceAndSurviveSceneLoads) {
    BootReady();
    // The raw pointer is kept to compare identity: after the scene load it must be the same
    // object, not a new one in its place.
    auto* rewarded = QuorVeskKitWrapper::RewardedAd.get();
    ASSERT_NE(rewarded, nullptr);
    world.RegisterScene(1, "Level", [] {});
    world.LoadSceneNow(1);
    EXPECT_EQ(QuorVeskKitWrapper::RewardedAd.get(), rewarded);
    EXPECT_TRUE(QuorVeskKitWrapper::Instance);
    EXPECT_TRUE(QuorFacebookWrapper::Instance);
    // Catches a second controller that the static pointer alone would not reveal.
    EXPECT_EQ(world.FindObjectsOfType<QuorVeskKitRewardedAdController>().size(), 1u);
}

// The two banner settings and whether a request is expected when the kit becomes ready.
struct BannerCase {
    bool manual, enabled, requested;
};

class StartBannerTest : public BootstrapTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(StartBannerTest, BannerShowsAtReadyOnlyWhenAutomaticAndEnabled) {
    // Both settings must be in place before BootReady, because the decision is made at the moment
    // the kit becomes ready.
    Asset<QuorVeskKitInfo>().startBannerAdManually = GetParam().manual;
    Asset<QuorVeskKitInfo>().enableBannerAd = GetParam().enabled;
    BootReady();
    auto requests = Records("kit.ad");
    if (GetParam().requested) {
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["format"], "banner");
        EXPECT_EQ(requests[0]["level"], 0);
        // The placement stays with the controller; the kit's request has none.
        EXPECT_EQ(QuorVeskKitWrapper::BannerAd->_adPlacement, "banner");
    } else {
        EXPECT_THAT(requests, IsEmpty());
    }
}

// All four combinations of the two flags; only automatic start with banners enabled leads to a
// request.
INSTANTIATE_TEST_SUITE_P(Settings, StartBannerTest,
                         ::testing::Values(BannerCase{false, true, true},
                                           BannerCase{true, true, false},
                                           BannerCase{false, false, false},
                                           BannerCase{true, false, false}));

TEST_F(BootstrapTest, ExecutionOrdersPutTheKitWrapperFirst) {
    Boot();
    using engine::ExecutionOrder;
    // Lower numbers run earlier, so the kit wrapper at -1000 comes before the four SDK wrappers,
    // which follow in steps of 100 from -900 to -600.
    EXPECT_EQ(ExecutionOrder::Of(typeid(QuorVeskKitWrapper)), -1000);
    EXPECT_EQ(ExecutionOrder::Of(typeid(QuorFacebookWrapper)), -900);
    EXPECT_EQ(ExecutionOrder::Of(typeid(QuorAdjustWrapper)), -800);
    EXPECT_EQ(ExecutionOrder::Of(typeid(QuorGameAnalyticsWrapper)), -700);
    EXPECT_EQ(ExecutionOrder::Of(typeid(QuorFirebaseWrapper)), -600);
}

// Kit events on the console

TEST_F(BootstrapTest, KitEventWithoutParametersIsTheHeaderAlone) {
    // Absent parameters and an empty dictionary must give the same text: the header with its
    // closing line break and nothing after it.
    VeskKit::VeskGameEvent absent{"level_started", std::nullopt};
    VeskKit::VeskGameEvent empty{"level_started", services::Dictionary{}};
    const std::string header = " [Facebook] [EventName] : level_started [EventParams]\n";
    EXPECT_EQ(QuorVeskKitWrapper::VeskGameEventText("Facebook", absent), header);
    EXPECT_EQ(QuorVeskKitWrapper::VeskGameEventText("Facebook", empty), header);
}

TEST_F(BootstrapTest, KitEventParametersAreJoinedBySeparators) {
    VeskKit::VeskGameEvent one{"level_started", services::Dictionary{{"level", 4}}};
    EXPECT_EQ(QuorVeskKitWrapper::VeskGameEventText("Facebook", one),
              " [Facebook] [EventName] : level_started [EventParams]\nlevel = 4");
    // The separator " __ " stands only between pairs, never after the last. A null value prints as
    // nothing, so the text ends in "c = " with a trailing space.
    VeskKit::VeskGameEvent three{"e", services::Dictionary{{"a", 1}, {"b", "two"}, {"c", nullptr}}};
    EXPECT_EQ(QuorVeskKitWrapper::VeskGameEventText("Adjust|UA", three),
              " [Adjust|UA] [EventName] : e [EventParams]\na = 1 __ b = two __ c = ");
}

TEST_F(BootstrapTest, LogVeskGameEventGoesThroughTheLogger) {
    Boot();
    QuorVeskKitWrapper::LogVeskGameEvent("Adjust", {"x", std::nullopt});
    // The text passes through the layer's logger, so the expected line is wrapped by Info, unlike
    // the bare text compared above.
    EXPECT_THAT(Lines(engine::LogLevel::Info),
                ElementsAre(Info(" [Adjust] [EventName] : x [EventParams]\n")));
}

// Mediation debugger

TEST_F(BootstrapTest, DebuggerOpensOnceAboutOneSecondAfterStart) {
    // Set before Boot, because the wrapper's wait of about one second begins at its start. The
    // stops at 0.9 s and 1.2 s lie on either side of its end.
    Asset<QuorSdkConfiguretionInfo>().maxMediationDebugger = true;
    Boot();
    RunUntil(0.9);
    EXPECT_THAT(trace.Of("max.debugger"), IsEmpty());
    RunUntil(1.2);
    ASSERT_EQ(trace.Of("max.debugger").size(), 1u);
    EXPECT_TRUE(QuorVeskKitWrapper::IsMaxMediationDebuggerRequested);
    EXPECT_THAT(Lines(engine::LogLevel::Info), Contains(Info("Showing Mediation Debugger")));
    // A second wrapper (as a copy would be) stays quiet and removes itself.
    engine::GameObject& copy = engine::CreateGameObject("QuorVeskKitWrapper copy");
    copy.AddComponent<QuorVeskKitWrapper>();
    // Long enough for a second wait to run out, so an unchanged count proves that the copy opened
    // nothing.
    RunUntil(5);
    EXPECT_EQ(trace.Of("max.debugger").size(), 1u);
    EXPECT_EQ(world.Find("QuorVeskKitWrapper copy"), nullptr);
    // The removal must hit the copy and leave the original in place.
    EXPECT_NE(world.Find("QuorVeskKitWrapper"), nullptr);
}

// The mark records that the wait has ended, not that a debugger was shown: with the setting off it
// becomes true all the same.
TEST_F(BootstrapTest, DebuggerSwitchedOffStillMarksTheRequest) {
    Boot();
    RunUntil(1.5);
    EXPECT_THAT(trace.Of("max.debugger"), IsEmpty());
    EXPECT_TRUE(QuorVeskKitWrapper::IsMaxMediationDebuggerRequested);
}

// Shipped settings

TEST_F(BootstrapTest, ShippedAssetsAreAStoreBuild) {
    // Discards loaded assets, including values prepared for tests, so the lines below load the
    // settings afresh.
    engine::Resources::UnloadAll();
    const auto& config = Asset<QuorSdkConfiguretionInfo>();
    const auto& kit = Asset<QuorVeskKitInfo>();
    const auto& ga = Asset<QuorGameAnalyticsInfo>();
    const auto& fb = Asset<QuorFacebookInfo>();
    const auto& adjust = Asset<QuorAdjustInfo>();
    const auto& firebase = Asset<QuorFirebaseInfo>();
    const auto& gaBuild =
        engine::Resources::Load<GameAnalyticsSettings>(GameAnalyticsObject::kTemplatePath);
    // Checked before the values, so that a load which writes to the log is reported first. The
    // message after the check is evaluated only on failure, when there is at least one line, so
    // front() is never called on an empty list.
    EXPECT_THAT(log.lines(), IsEmpty()) << log.lines().front().text;
    EXPECT_TRUE(config.logAnalyticsEvent);
    EXPECT_FALSE(config.maxMediationDebugger);
    // Joined into one condition, so a failure tells that one of the flags is off but not which.
    EXPECT_TRUE(kit.enableRewardedAd && kit.enableInterstitialAd && kit.enableBannerAd);
    EXPECT_TRUE(ga._enableGameAnalyticsEvent && ga._trackProgressionEvent && ga._trackAdEvent);
    // An enabled SDK without a subscription would receive no kit events, so at least one of the
    // two streams must be on. Adjust and Firebase are held to the same rule below.
    EXPECT_TRUE(fb._enableFacebookEvent &&
                (fb._subscribeToVeskEvent || fb._subscribeToVeskEventUA));
    EXPECT_TRUE(adjust._enableAdjustEvent &&
                (adjust._subscribeToVeskEvent || adjust._subscribeToVeskEventUA));
    EXPECT_EQ(adjust._environment, AdjustEnvironment::Production);
    // Only the presence of a key is checked, not its value.
    EXPECT_FALSE(gaBuild.gameKey.empty());
    EXPECT_TRUE(firebase._enableFirebaseAnalyticsEvent &&
                (firebase._subscribeToVeskEvent || firebase._subscribeToVeskEventUA));
}

}  // namespace
}  // namespace QuorSdk::test
