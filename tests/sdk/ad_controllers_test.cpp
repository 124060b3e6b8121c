/*
 * Exercises the rewarded, interstitial and banner controllers against a kit whose ad outcomes are
 * scripted by each test. AllOn comes first, then changes to single asset flags, then BootWith,
 * which boots and clears the log and trace so that a test sees its own ads alone. A request hands
 * its callbacks to the controller; the kit's notices of display, click, reward, close or failure
 * then drive the log lines, timers and ad events, and Answers notes what the caller hears. Ads
 * take time, so results are read after Settle or a few frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sdk/quor_vesk_kit_wrapper.h"
#include "tests/sdk/sdk_fixture.h"

namespace QuorSdk::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using json = nlohmann::json;

// Records what a caller hears back from one request.
struct Answers {
    // The returned functions hold this, so the object must outlive the ads it is used for; as a
    // fixture member it does. The tag is copied into them and tells two requests apart.
    std::vector<std::string> heard;
    std::function<void(bool)> Closed(std::string tag = "") {
        return [this, tag](bool rewarded) {
            heard.push_back(tag + (rewarded ? "closed(true)" : "closed(false)"));
        };
    }
    std::function<void()> Failed(std::string tag = "") {
        return [this, tag] { heard.push_back(tag + "failed"); };
    }
    std::function<void()> ClosedPlain(std::string tag = "") {
        return [this, tag] { heard.push_back(tag + "closed"); };
    }
};

class AdControllersTest : public SdkTest {
  protected:
    // Boots with the kit ready and every ad answered as `kit` says.
    void BootWith(const json& kit) {
        // A copy is needed because kit is const. An empty argument arrives as a null JSON value,
        // which the index on the next line turns into an object, so BootWith({}) works.
        json settings = kit;
        settings["readyAfter"] = 0;
        ASSERT_NO_FATAL_FAILURE(Configure({{"kit", settings}}));
        Boot();
        RunUntil(0.5);
        log.Clear();
        trace.Clear();
    }
    QuorVeskKitRewardedAdController& Rewarded() { return *QuorVeskKitWrapper::RewardedAd; }
    QuorVeskKitInterstitialAdController& Interstitial() {
        return *QuorVeskKitWrapper::InterstitialAd;
    }
    QuorVeskKitBannerAdController& Banner() { return *QuorVeskKitWrapper::BannerAd; }
    // Long enough for any stand-in ad to be shown and closed.
    void Settle() { RunUntil(engine::Time::realtimeSinceStartup() + 3); }
    std::vector<std::string> Errors() const { return Lines(engine::LogLevel::Error); }

    Answers answers;
};

// Rewarded videos

struct RewardCase {
    const char* outcome;
    std::vector<std::string> heard;
    const char* action;  // of the GameAnalytics ad event
};

class RewardedOutcomeTest : public AdControllersTest,
                            public ::testing::WithParamInterface<RewardCase> {};

// A video closed without payout is still a normal close, heard as false and reported as Show; a
// failed display goes to the other callback instead. This overload passes the empty placement
// through unchanged.
TEST_P(RewardedOutcomeTest, CallerGetsExactlyOneAnswer) {
    AllOn();
    BootWith({{"rewarded", {GetParam().outcome}}});
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_EQ(answers.heard, GetParam().heard);
    auto ads = Records("ga.ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["action"], GetParam().action);
    EXPECT_EQ(ads[0]["type"], "RewardedVideo");
    EXPECT_EQ(ads[0]["sdk"], "max_sdk");
    EXPECT_EQ(ads[0]["placement"], "");
    EXPECT_FALSE(Rewarded().IsAdRunning);
}

// The outcome becomes part of the test's name, so it must be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcomeTest,
                         ::testing::Values(RewardCase{"reward", {"closed(true)"}, "RewardReceived"},
                                           RewardCase{"skip", {"closed(false)"}, "Show"},
                                           RewardCase{"fail", {"failed"}, "FailedShow"}),
                         [](const auto& info) { return std::string(info.param.outcome); });

TEST_F(AdControllersTest, PaidOutVideoWritesItsLinesInOrder) {
    AllOn();
    BootWith({{"rewarded", {{{"outcome", "reward"}, {"clicked", true}}}},
              {"rewardItem", {{"label", "coins"}, {"amount", 1}}}});
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    const std::string unit = " :: Ad Unit ID = stand-in-rewarded";
    EXPECT_THAT(
        Lines(engine::LogLevel::Info),
        ElementsAre(Info("Displayed Rewarded Ad" + unit), Info("Clicked Rewarded Ad" + unit),
                    Info("Received Reward :: Reward = Reward: 1 coins" + unit),
                    Info("Closed Rewarded Ad" + unit)));
    // The timer starts on display and stops on close. The ad event comes after the stop because it
    // carries the measured time, so the second timer record and the event must agree on it.
    EXPECT_THAT(Sequence({"ga.timer", "ga.ad"}), ElementsAre("ga.timer", "ga.timer", "ga.ad"));
    auto ad = Records("ga.ad").at(0);
    EXPECT_EQ(ad["duration"], Records("ga.timer").at(1)["ms"]);
}

TEST_F(AdControllersTest, FailureLineCarriesTheErrorCode) {
    AllOn();
    BootWith({{"rewarded", {{{"outcome", "fail"}, {"errorCode", 3}}}}});
    Rewarded().ShowRewardedAd("shop", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_THAT(Errors(),
                ElementsAre(Error("Failed To Display Rewarded Ad :: Error = 3 :: Ad Unit ID = "
                                  "stand-in-rewarded")));
    auto ad = Records("ga.ad").at(0);
    EXPECT_EQ(ad["placement"], "shop");
    EXPECT_EQ(ad["error"], 3);
}

// When there is no ad to show, neither callback runs, so a caller must not block on an answer.
// IsRewardedAdReady returns false for this script and can be asked first.
TEST_F(AdControllersTest, NoFillMeansNoAnswerAtAll) {
    AllOn();
    BootWith({{"rewarded", {"nofill"}}});
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_THAT(answers.heard, IsEmpty());
    EXPECT_THAT(Records("ga.ad"), IsEmpty());
}

TEST_F(AdControllersTest, DisabledRewardedWritesErrorAndNeverCallsBack) {
    AllOn();
    Asset<QuorVeskKitInfo>().enableRewardedAd = false;
    BootWith({});
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_THAT(answers.heard, IsEmpty());
    EXPECT_THAT(Records("kit.ad"), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre(Error(
                              "RewardedAd is set to disabled in QuorSDKIntegrationManager. Please "
                              "set the flag to 'true' to see RewardedAD")));
}

// Both requests come before a frame has run. The controller keeps one set of callbacks and one
// placement, so the later request replaces the earlier, whose caller hears nothing at all.
TEST_F(AdControllersTest, SecondRequestBeforeDisplayTakesOverTheCallbacks) {
    AllOn();
    BootWith({{"rewarded", {"reward"}}});
    Rewarded().ShowRewardedAd("first", answers.Closed("first:"), answers.Failed("first:"));
    Rewarded().ShowRewardedAd("second", answers.Closed("second:"), answers.Failed("second:"));
    Settle();
    EXPECT_THAT(answers.heard, ElementsAre("second:closed(true)"));
    EXPECT_EQ(Records("ga.ad").at(0)["placement"], "second");
}

TEST_F(AdControllersTest, RepeatedNotificationDoesNotAnswerTwice) {
    AllOn();
    BootWith({{"rewarded", {"reward"}}});
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    // These notices are sent by hand after the ad is over. The close has already used up the
    // callbacks, so neither a second close nor a late failure may reach the caller.
    Rewarded().OnHidden("stand-in-rewarded");
    Rewarded().OnFailedToDisplay("stand-in-rewarded", 1);
    EXPECT_THAT(answers.heard, ElementsAre("closed(true)"));
    // The next request is answered again.
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_THAT(answers.heard, ElementsAre("closed(true)", "closed(true)"));
}

TEST_F(AdControllersTest, CallbackMayAskForTheNextVideo) {
    AllOn();
    BootWith({{"rewarded", {"skip", "reward"}}});
    Rewarded().ShowRewardedAd(
        "",
        [&](bool rewarded) {
            answers.heard.push_back(rewarded ? "closed(true)" : "closed(false)");
            // This request stores its callbacks while the old close is still being delivered. The
            // controller must let go of the old ones before calling them; clearing afterwards
            // would wipe the new ones, and again:closed(true) would not arrive.
            Rewarded().ShowRewardedAd("", answers.Closed("again:"), answers.Failed("again:"));
        },
        answers.Failed());
    Settle();
    Settle();
    EXPECT_THAT(answers.heard, ElementsAre("closed(false)", "again:closed(true)"));
}

TEST_F(AdControllersTest, MasterSwitchOffKeepsLinesAndCallbacksButSendsNoAdEvent) {
    AllOn();
    Asset<QuorSdkConfiguretionInfo>().logAnalyticsEvent = false;
    BootWith({{"rewarded", {"reward", "fail"}}});
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_THAT(answers.heard, ElementsAre("closed(true)", "failed"));
    EXPECT_THAT(Records("ga.ad"), IsEmpty());
    std::vector<std::string> ops;
    for (auto& timer : Records("ga.timer")) ops.push_back(timer["op"]);
    EXPECT_THAT(ops, ElementsAre("start"));  // started on display, never stopped
    // The paid video gives three lines, for display, reward and close, and the failed one gives
    // the single error, the same as with the switch on.
    EXPECT_EQ(Lines(engine::LogLevel::Info).size(), 3u);
    EXPECT_EQ(Errors().size(), 1u);
}

// An empty placement becomes rewarded_video here, unlike in the short overload. The first video is
// skipped and sends no kit event; the second pays out and sends rv_done with item set to 7.
TEST_F(AdControllersTest, LongOverloadDefaultsPlacementAndLogsOnlyOnPayout) {
    AllOn();
    BootWith({{"rewarded", {"skip", "reward"}}});
    Rewarded().ShowRewardedAd("rv_done", "item", 7, "", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_EQ(Rewarded()._adPlacement, "rewarded_video");
    EXPECT_THAT(Records("kit.event"), IsEmpty());
    Rewarded().ShowRewardedAd("rv_done", "item", 7, "", answers.Closed(), answers.Failed());
    Settle();
    auto kit = Records("kit.event");
    ASSERT_EQ(kit.size(), 1u);
    EXPECT_EQ(kit[0]["name"], "rv_done");
    EXPECT_EQ(kit[0]["param"], "item");
    EXPECT_EQ(kit[0]["value"], 7);
    // The kit event comes before the caller hears of the close.
    EXPECT_THAT(answers.heard, ElementsAre("closed(false)", "closed(true)"));
}

// Both videos pay out, yet one kit event is sent. The short overload has to drop the event details
// left by the long one, or the second payout would send e again.
TEST_F(AdControllersTest, ShortOverloadAfterLongOneNoLongerLogs) {
    AllOn();
    BootWith({{"rewarded", {"reward", "reward"}}});
    Rewarded().ShowRewardedAd("e", "p", 1, "", answers.Closed(), answers.Failed());
    Settle();
    Rewarded().ShowRewardedAd("", answers.Closed(), answers.Failed());
    Settle();
    EXPECT_EQ(Records("kit.event").size(), 1u);
}

TEST_F(AdControllersTest, PauseAndResumeMoveTheTimerOnlyWhileShowing) {
    AllOn();
    // With the banner not started, no other ad adds timer records. The first pause comes before
    // the video and must leave no record; the second falls within the video's two seconds, which
    // the IsAdRunning check confirms.
    Asset<QuorVeskKitInfo>().startBannerAdManually = true;
    BootWith({{"rewarded", {{{"outcome", "reward"}, {"seconds", 2}}}}});
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_THAT(Records("ga.timer"), IsEmpty());
    Rewarded().ShowRewardedAd("p", answers.Closed(), answers.Failed());
    Frames(3);
    ASSERT_TRUE(Rewarded().IsAdRunning);
    world.SetPaused(true);
    world.SetPaused(false);
    std::vector<std::string> ops;
    for (auto& timer : Records("ga.timer")) {
        EXPECT_EQ(timer["key"], "p");
        ops.push_back(timer["op"]);
    }
    EXPECT_THAT(ops, ElementsAre("start", "pause", "resume"));
}

// Interstitials

TEST_F(AdControllersTest, InterstitialClosesWithAnEventAndItsCallback) {
    AllOn();
    BootWith({{"interstitial", {"skip", "fail"}}});
    // The failure callback comes before the close callback here, the reverse of ShowRewardedAd,
    // and the close callback takes no argument. The two script entries answer the two requests in
    // turn. The failure is scripted without an errorCode, and its line shows 1.
    Interstitial().ShowInterstitialAd("interstitial", answers.Failed(), answers.ClosedPlain());
    Settle();
    Interstitial().ShowInterstitialAd("interstitial", answers.Failed(), answers.ClosedPlain());
    Settle();
    EXPECT_THAT(answers.heard, ElementsAre("closed", "failed"));
    auto ads = Records("ga.ad");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["action"], "Show");
    EXPECT_EQ(ads[0]["type"], "Interstitial");
    EXPECT_EQ(ads[0]["placement"], "interstitial");
    EXPECT_EQ(ads[1]["action"], "FailedShow");
    const std::string unit = " :: Ad Unit ID = stand-in-interstitial";
    EXPECT_THAT(Lines(engine::LogLevel::Info), ElementsAre(Info("Displayed InterstitialAd" + unit),
                                                           Info("Closed InterstitialAd" + unit)));
    EXPECT_THAT(Errors(),
                ElementsAre(Error("Failed To Display InterstitialAd :: Error = 1" + unit)));
}

// An empty text passed on purpose is kept, while leaving the argument out gives interstitial.
TEST_F(AdControllersTest, InterstitialKeepsAnEmptyPlacement) {
    AllOn();
    BootWith({{"interstitial", {"skip"}}});
    Interstitial().ShowInterstitialAd("");
    Settle();
    EXPECT_EQ(Interstitial()._adPlacement, "");
    EXPECT_EQ(Records("ga.ad").at(0)["placement"], "");
    Interstitial().ShowInterstitialAd();
    EXPECT_EQ(Interstitial()._adPlacement, "interstitial");
}

// A plain close is enough to send the kit event, where the rewarded controller needs a payout. The
// value may be text as well as a number.
TEST_F(AdControllersTest, InterstitialLongOverloadLogsAfterTheAdEventOnEveryClose) {
    AllOn();
    BootWith({{"interstitial", {"skip"}}});
    Interstitial().ShowInterstitialAd("ad_closed", "where", "menu");
    Settle();
    EXPECT_THAT(Sequence({"ga.ad", "kit.event"}), ElementsAre("ga.ad", "kit.event"));
    EXPECT_EQ(Records("kit.event").at(0)["param"], "where");
    EXPECT_EQ(Records("kit.event").at(0)["value"], "menu");
}

TEST_F(AdControllersTest, DisabledInterstitialRefusesBothOverloads) {
    AllOn();
    Asset<QuorVeskKitInfo>().enableInterstitialAd = false;
    BootWith({});
    Interstitial().ShowInterstitialAd();
    Interstitial().ShowInterstitialAd("e", "p", 1);
    Settle();
    EXPECT_THAT(Records("kit.ad"), IsEmpty());
    const std::string line = Error(
        "InterstitialAd is set to disabled in QuorSDKIntegrationManager. Please set the flag to "
        "'true' to see InterstitialAd");
    EXPECT_THAT(Errors(), ElementsAre(line, line));
}

// Banner

TEST_F(AdControllersTest, BannerEventsCarryTheAdUnitIdAsPlacement) {
    AllOn();
    // Manual start keeps the boot from using up the first script entry, so skip answers the first
    // ShowBannerAd and fail the second.
    Asset<QuorVeskKitInfo>().startBannerAdManually = true;
    BootWith({{"banner", {"skip", "fail"}}});
    Banner().ShowBannerAd("banner", 4);
    Frames(3);
    ASSERT_TRUE(Banner().IsAdRunning);
    EXPECT_EQ(Records("kit.ad").at(0)["level"], 4);
    Banner().HideBannerAd();
    Frames(3);
    Banner().ShowBannerAd();
    Frames(3);
    auto ads = Records("ga.ad");
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[0]["action"], "Show");
    EXPECT_EQ(ads[0]["type"], "Banner");
    // The ad event names the ad unit, while the timer is keyed by the placement given to
    // ShowBannerAd, so the two cannot be matched by one key.
    EXPECT_EQ(ads[0]["placement"], "stand-in-banner");
    EXPECT_EQ(ads[1]["action"], "FailedShow");
    EXPECT_EQ(ads[1]["placement"], "stand-in-banner");
    // The timer that stopped is the one keyed by the placement.
    EXPECT_EQ(Records("ga.timer").at(1)["key"], "banner");
    EXPECT_FALSE(Banner().IsAdRunning);
}

TEST_F(AdControllersTest, DisabledBannerIsRefused) {
    AllOn();
    Asset<QuorVeskKitInfo>().enableBannerAd = false;
    BootWith({});
    Banner().ShowBannerAd();
    EXPECT_THAT(Records("kit.ad"), IsEmpty());
    EXPECT_THAT(Errors(), ElementsAre(Error(
                              "BannerAd is set to disabled in QuorSDKIntegrationManager. Please "
                              "set the flag to 'true' to see BannerAd")));
}

// Instances

TEST_F(AdControllersTest, SecondControllerOfATypeRemovesItself) {
    AllOn();
    BootWith({});
    engine::CreateGameObject("extra").AddComponent<QuorVeskKitRewardedAdController>();
    // The frame lets the removal take effect. The newcomer takes its whole game object with it,
    // and Instance still points at the controller made during boot, the same one the wrapper
    // holds.
    Frames(1);
    EXPECT_EQ(world.Find("extra"), nullptr);
    EXPECT_EQ(QuorVeskKitRewardedAdController::Instance.get(),
              QuorVeskKitWrapper::RewardedAd.get());
}

// The nofill script makes the rewarded format unready; the two formats without a script count as
// ready.
TEST_F(AdControllersTest, ReadinessComesFromTheKit) {
    AllOn();
    BootWith({{"rewarded", {"nofill"}}});
    EXPECT_FALSE(Rewarded().IsRewardedAdReady());
    EXPECT_TRUE(Interstitial().IsInterstitialAdReady());
    EXPECT_TRUE(Banner().IsBannerAdReady());
}

}  // namespace
}  // namespace QuorSdk::test
