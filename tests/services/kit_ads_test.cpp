// The kit's ad requests: which notifications come, in what order and when.
#include <memory>
#include <string>
#include <vector>

#include "services/vesk_ads.h"
#include "services/vesk_kit.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A request whose every notification is written down as "<kind> <unit>[ <detail>]".
struct RecordedRequest {
    // The handlers below capture this object's address, so a record has to stay where it was
    // built; a copy would share the request but its notes would not grow. The tests hold the
    // request through this pointer, and when the last reference goes, the notifications end with
    // it.
    VeskKit::AdRequestPtr request = std::make_shared<VeskKit::ShowAdRequest>();
    std::vector<std::string> notes;

    RecordedRequest() {
        request->OnDisplayed +=
            [this](const std::string& unit) { notes.push_back("displayed " + unit); };
        request->OnClicked +=
            [this](const std::string& unit) { notes.push_back("clicked " + unit); };
        request->OnReceivedReward += [this](const std::string& unit, const MaxSdkBase::Reward& r) {
            notes.push_back("reward " + unit + " " + r.ToString());
        };
        request->OnHidden += [this](const std::string& unit) { notes.push_back("hidden " + unit); };
        request->OnFailedToDisplay += [this](const std::string& unit, int code) {
            notes.push_back("failed " + unit + " " + std::to_string(code));
        };
    }
};

class KitAdsTest : public ServicesTest {
  protected:
    // After a reset mid-run the kit comes up again at the next frame.
    void Ready() {
        // This is a point on the world's clock and not a length of time. It matches the default
        // delay of half a second, so a later configured delay would need a longer run.
        RunUntil(0.5);
        if (!VeskKit::IsInitialized()) Frames(1);
    }
};

// One configured outcome with the notes expected from each of the two full-screen formats. An
// empty list means that no notification comes at all.
struct OutcomeCase {
    std::string outcome;
    std::vector<std::string> rewarded;
    std::vector<std::string> interstitial;
};

TEST_F(KitAdsTest, EachOutcomeGivesItsNotificationsInOrder) {
    // The same outcome is given to both formats. With "reward" only the rewarded ad pays, and it
    // does so before it is hidden; for an interstitial "reward" and "skip" look alike. A failed ad
    // is never displayed, and "nofill" is silent.
    const std::vector<OutcomeCase> cases{
        {"reward",
         {"displayed stand-in-rewarded", "reward stand-in-rewarded Reward: 1 coins",
          "hidden stand-in-rewarded"},
         {"displayed stand-in-interstitial", "hidden stand-in-interstitial"}},
        {"skip",
         {"displayed stand-in-rewarded", "hidden stand-in-rewarded"},
         {"displayed stand-in-interstitial", "hidden stand-in-interstitial"}},
        {"fail", {"failed stand-in-rewarded 1"}, {"failed stand-in-interstitial 1"}},
        {"nofill", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        ResetAll();
        ASSERT_NO_FATAL_FAILURE(
            Configure({{"kit", {{"rewarded", {c.outcome}}, {"interstitial", {c.outcome}}}}}));
        Ready();
        RecordedRequest rewarded, interstitial;
        VeskKit::RewardedAd::Show(rewarded.request, -1);
        // Two seconds let the rewarded ad finish before the interstitial is asked for. Were it
        // still on screen, the second request would be answered with "busy".
        Frames(120);
        VeskKit::Interstitial::Show(interstitial.request, -1);
        Frames(120);
        EXPECT_EQ(rewarded.notes, c.rewarded);
        EXPECT_EQ(interstitial.notes, c.interstitial);
    }
}

TEST_F(KitAdsTest, DisplayedAtTheNextFrameAndHiddenAfterItsSeconds) {
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"kit", {{"rewarded", {{"outcomes", {"reward"}}, {"seconds", 2.0}}}}}}));
    Ready();
    RecordedRequest ad;
    VeskKit::RewardedAd::Show(ad.request, -1);
    EXPECT_THAT(ad.notes, IsEmpty()) << "nothing arrives inside the call";
    // Taken before the frame that displays the ad, so the display falls at shownAt + kFrame, and
    // the ad's two seconds are counted from there.
    double shownAt = engine::Time::realtimeSinceStartup();
    Frames(1);
    EXPECT_THAT(ad.notes, ElementsAre("displayed stand-in-rewarded"));
    EXPECT_TRUE(VeskKit::FullScreenAd::IsShowing());
    EXPECT_EQ(VeskKit::FullScreenAd::Format(), "rewarded");
    EXPECT_NEAR(VeskKit::FullScreenAd::RemainingSeconds(), 2.0, 1e-4);
    RunUntil(shownAt + kFrame + 1.9);
    EXPECT_EQ(ad.notes.size(), 1u);
    // 1.9 of the 2.0 seconds are over. The tolerance is a little more than one frame of about
    // 0.017 s, since time moves on only in whole frames.
    EXPECT_NEAR(VeskKit::FullScreenAd::RemainingSeconds(), 0.1, 0.02);
    RunUntil(shownAt + kFrame + 2.0);
    // The reward and the hidden notification both come at the end of the ad, which takes the count
    // from one to three.
    EXPECT_EQ(ad.notes.size(), 3u);
    EXPECT_FALSE(VeskKit::FullScreenAd::IsShowing());
}

TEST_F(KitAdsTest, OutcomesAreTakenInOrderThenTheDefault) {
    // Two ways to write a format's settings: an object with a list and a "then" for what follows
    // it, or just the list.
    Configure({{"kit",
                {{"rewarded", {{"outcomes", {"skip", "fail"}}, {"then", "nofill"}}},
                 {"interstitial", {"fail"}}}}});
    Ready();
    std::vector<std::string> outcomes;
    for (int i = 0; i < 4; ++i) {
        RecordedRequest ad;
        VeskKit::RewardedAd::Show(ad.request, -1);
        // 90 frames are 1.5 s, enough for an ad of default length to end, so the next request is
        // not refused as busy.
        Frames(90);
        // Read from the trace, since a "nofill" leaves no note that could be compared.
        outcomes.push_back(Last("kit.ad")["answer"]["outcome"]);
    }
    // The two listed outcomes are used up first; the third and fourth requests both get the "then"
    // value, which does not run out.
    EXPECT_THAT(outcomes, ElementsAre("skip", "fail", "nofill", "nofill"));
    // Formats keep their own lists; an interstitial after its list pays out by default.
    RecordedRequest first, second;
    VeskKit::Interstitial::Show(first.request, -1);
    Frames(90);
    VeskKit::Interstitial::Show(second.request, -1);
    Frames(90);
    EXPECT_THAT(first.notes, ElementsAre("failed stand-in-interstitial 1"));
    EXPECT_THAT(second.notes,
                ElementsAre("displayed stand-in-interstitial", "hidden stand-in-interstitial"));
}

TEST_F(KitAdsTest, RequestIsTracedWithFormatLevelAndTheKitsAnswerApart) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"banner", {{"unit", "b-1"}}}}}}));
    Ready();
    RecordedRequest rewarded, banner;
    VeskKit::RewardedAd::Show(rewarded.request, -1);
    // Banner::Show is called without a level, so the level is set on the request. The full-screen
    // formats get theirs as the second argument.
    banner.request->SetLevel(7);
    VeskKit::Banner::Show(banner.request);
    // No frame has run yet: the request and its answer are traced inside Show, ahead of any
    // notification.
    EXPECT_THAT(
        Records("kit.ad"),
        ElementsAre(
            nlohmann::json{{"format", "rewarded"},
                           {"level", -1},
                           {"answer", {{"unit", "stand-in-rewarded"}, {"outcome", "reward"}}}},
            nlohmann::json{{"format", "banner"},
                           {"level", 7},
                           {"answer", {{"unit", "b-1"}, {"outcome", "reward"}}}}));
    // Both ads are displayed in this frame, as a banner does not wait for the full-screen ad. The
    // banner was asked for last, so its notification is the last record.
    Frames(1);
    EXPECT_EQ(Records("kit.ad.notify").back(),
              (nlohmann::json{{"format", "banner"}, {"kind", "displayed"}, {"unit", "b-1"}}));
}

TEST_F(KitAdsTest, NotificationsAreTracedWithTheirDetails) {
    // An outcome can be an object with details of its own: the click belongs to the first ad only
    // and the error code to the second.
    Configure({{"kit",
                {{"rewarded",
                  {{{"outcome", "reward"}, {"clicked", true}},
                   {{"outcome", "fail"}, {"errorCode", -23}}}},
                 {"rewardItem", {{"label", "gems"}, {"amount", 5}}}}}});
    Ready();
    RecordedRequest ad;
    VeskKit::RewardedAd::Show(ad.request, -1);
    Frames(90);
    // The same request is used again, so its notes simply go on after those of the first ad.
    VeskKit::RewardedAd::Show(ad.request, -1);
    Frames(2);
    std::vector<nlohmann::json> details;
    for (auto record : Records("kit.ad.notify")) {
        // Format and unit are the same in all these records, so they are taken out to leave the
        // kind and its details.
        record.erase("format");
        record.erase("unit");
        details.push_back(record);
    }
    EXPECT_THAT(details, ElementsAre(nlohmann::json{{"kind", "displayed"}},
                                     nlohmann::json{{"kind", "clicked"}},
                                     nlohmann::json{{"kind", "reward"},
                                                    {"reward", {{"label", "gems"}, {"amount", 5}}}},
                                     nlohmann::json{{"kind", "hidden"}},
                                     nlohmann::json{{"kind", "failed"}, {"errorCode", -23}}));
    EXPECT_THAT(ad.notes, ElementsAre("displayed stand-in-rewarded", "clicked stand-in-rewarded",
                                      "reward stand-in-rewarded Reward: 5 gems",
                                      "hidden stand-in-rewarded", "failed stand-in-rewarded -23"));
}

TEST_F(KitAdsTest, NothingIsServedBeforeTheKitIsReady) {
    RecordedRequest ad;
    EXPECT_FALSE(VeskKit::RewardedAd::IsAdReady());
    VeskKit::RewardedAd::Show(ad.request, -1);
    Ready();
    Frames(120);
    EXPECT_THAT(ad.notes, IsEmpty());
    EXPECT_EQ(Last("kit.ad")["answer"]["outcome"], "notready");
    // The refused request did not use up the first outcome.
    EXPECT_TRUE(VeskKit::RewardedAd::IsAdReady());
    VeskKit::RewardedAd::Show(ad.request, -1);
    Frames(120);
    // Displayed, reward and hidden, all from the second request; the refused one added nothing,
    // even after the kit came up.
    EXPECT_EQ(ad.notes.size(), 3u);
}

TEST_F(KitAdsTest, ReadyFlagLooksAtTheNextOutcome) {
    ASSERT_NO_FATAL_FAILURE(Configure(
        {{"kit", {{"interstitial", {"nofill", "skip"}}, {"banner", {{"then", "nofill"}}}}}}));
    Ready();
    // The rewarded format has no settings here and falls back on the default outcome, which fills
    // the request.
    EXPECT_TRUE(VeskKit::RewardedAd::IsAdReady());
    EXPECT_FALSE(VeskKit::Interstitial::IsAdReady());
    // The banner has no list, so its "then" value is already the next outcome.
    EXPECT_FALSE(VeskKit::Banner::IsAdReady());
    RecordedRequest ad;
    // This request uses up the "nofill", which leaves "skip" as the next outcome. A skipped ad is
    // still an ad, so the format is ready again without a frame in between.
    VeskKit::Interstitial::Show(ad.request, -1);
    EXPECT_TRUE(VeskKit::Interstitial::IsAdReady());
}

TEST_F(KitAdsTest, OneFullScreenAdAtATime) {
    Ready();
    RecordedRequest first, second, third;
    VeskKit::RewardedAd::Show(first.request, -1);
    // The first ad holds the screen from the moment it is accepted, not only from its display a
    // frame later.
    VeskKit::RewardedAd::Show(second.request, -1);  // before the first is displayed
    Frames(1);
    VeskKit::Interstitial::Show(third.request, -1);  // while it is on screen
    Frames(120);
    // The refused requests did not disturb the first ad, which still gives all three of its
    // notifications.
    EXPECT_EQ(first.notes.size(), 3u);
    EXPECT_THAT(second.notes, IsEmpty());
    EXPECT_THAT(third.notes, IsEmpty());
    auto requests = Records("kit.ad");
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[1]["answer"]["outcome"], "busy");
    EXPECT_EQ(requests[2]["answer"]["outcome"], "busy");
}

TEST_F(KitAdsTest, FailureHandlerMayAskAgainAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"rewarded", {"fail", "reward"}}}}}));
    Ready();
    RecordedRequest ad;
    bool retried = false;
    // Added after the record's own handler, so the failure is noted before the second request goes
    // out.
    ad.request->OnFailedToDisplay += [&](const std::string&, int) {
        // The failed ad must have given up its place before this handler runs, or the new request
        // would be answered with "busy". The flag may be set after the call because nothing
        // arrives inside Show.
        if (!retried) VeskKit::RewardedAd::Show(ad.request, -1);
        retried = true;
    };
    VeskKit::RewardedAd::Show(ad.request, -1);
    Frames(120);
    EXPECT_THAT(ad.notes, ElementsAre("failed stand-in-rewarded 1", "displayed stand-in-rewarded",
                                      "reward stand-in-rewarded Reward: 1 coins",
                                      "hidden stand-in-rewarded"));
}

TEST_F(KitAdsTest, ClosingARewardedVideoEarlyPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Configure({{"kit", {{"rewarded", {{"seconds", 5.0}}}}}}));
    Ready();
    RecordedRequest ad;
    VeskKit::FullScreenAd::Close();  // nothing on screen: no effect
    VeskKit::RewardedAd::Show(ad.request, -1);
    Frames(60);
    ASSERT_TRUE(VeskKit::FullScreenAd::IsShowing());
    VeskKit::FullScreenAd::Close();
    EXPECT_FALSE(VeskKit::FullScreenAd::IsShowing()) << "gone from the screen at once";
    EXPECT_EQ(ad.notes.size(), 1u) << "the hidden notification waits for the frame";
    Frames(1);
    EXPECT_THAT(ad.notes, ElementsAre("displayed stand-in-rewarded", "hidden stand-in-rewarded"));
    // Ten seconds go well past the ad's planned end, so a reward or a second hidden notification
    // left over from it would show up here.
    Frames(600);
    EXPECT_EQ(ad.notes.size(), 2u);
    // The first Close, with nothing on screen, left no record.
    ASSERT_EQ(Records("kit.ad.close").size(), 1u);
    EXPECT_EQ(Last("kit.ad.close")["format"], "rewarded");
    // The ad was displayed in the first of the 60 frames, so 59/60 s had passed at the close: 5 -
    // 0.983 is about 4.017, within the tolerance.
    EXPECT_NEAR(Last("kit.ad.close")["remaining"].get<double>(), 4.0, 0.02);
}

TEST_F(KitAdsTest, BannerStaysUntilHidden) {
    Ready();
    RecordedRequest banner;
    VeskKit::Banner::Show(banner.request);
    // Ten seconds without a hidden notification: a banner has no running time that ends it.
    Frames(600);
    EXPECT_THAT(banner.notes, ElementsAre("displayed stand-in-banner"));
    EXPECT_TRUE(VeskKit::Banner::IsShowing());
    EXPECT_FALSE(VeskKit::FullScreenAd::IsShowing()) << "a banner is not full-screen";
    // The busy rule holds for banners as well: a second one is refused while the first is up.
    VeskKit::Banner::Show(banner.request);
    EXPECT_EQ(Last("kit.ad")["answer"]["outcome"], "busy");
    VeskKit::Banner::Hide();
    // Hiding is like closing a full-screen ad in that its notification waits for a frame.
    Frames(1);
    EXPECT_THAT(banner.notes, ElementsAre("displayed stand-in-banner", "hidden stand-in-banner"));
    EXPECT_FALSE(VeskKit::Banner::IsShowing());
    EXPECT_EQ(Records("kit.ad.hide").size(), 1u);
}

TEST_F(KitAdsTest, RequestLetGoOfGetsNothing) {
    Ready();
    {
        // This record holds the only reference of the test to the request. The handlers write into
        // its notes, so none of them may run after the block ends.
        RecordedRequest ad;
        VeskKit::RewardedAd::Show(ad.request, -1);
    }
    Frames(120);
    // The notifications are traced whether or not anyone is left to hear them: displayed, reward
    // and hidden.
    EXPECT_EQ(Records("kit.ad.notify").size(), 3u) << "the kit still plays the ad";
    EXPECT_FALSE(VeskKit::FullScreenAd::IsShowing());
}

}  // namespace
}  // namespace services::test
