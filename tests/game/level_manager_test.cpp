/*
 * Plays levels on the run fixture and checks what the director does to the balance, the stored
 * values, the panels and the services when a run starts, succeeds, fails or is revived. Play
 * builds the scene; a test then calls the director directly or lets time pass, and reads the
 * result. The service callbacks append tagged strings to one list, so the order of requests can be
 * checked as well as their number. Stored values that the level start reads have to be set before
 * Play. The session counts levels from zero and the director reports the number one higher, so
 * Play with 4 gives level 5.
 */
#include "game/run/level_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "run_fixture.h"

namespace run_test {
namespace {

// Records what the director asks of the ad and analytics services.
class DirectorTest : public RunTest {
  protected:
    // Each test runs on a new fixture object and these callbacks capture it, so they are set again
    // for each test.
    void SetUp() override {
        auto& services = RunServices::Get();
        services.showInterstitial = [this](const std::string& placement) {
            calls.push_back("interstitial:" + placement);
        };
        services.levelComplete = [this](int level) {
            calls.push_back("complete:" + std::to_string(level));
        };
        services.levelFailed = [this](int level) {
            calls.push_back("failed:" + std::to_string(level));
        };
        services.levelStarted = [this](int level) {
            calls.push_back("started:" + std::to_string(level));
        };
        services.designEvent = [this](const std::string& text) {
            calls.push_back("design:" + text);
        };
    }
    // A missing panel counts as hidden, so the null check has to come before activeSelf.
    bool Shown(const engine::Ref<engine::GameObject>& panel) const {
        return panel && panel->activeSelf();
    }

    // Requests in the order they were made. ElementsAre checks the whole list, while Contains
    // ignores whatever else was asked for.
    std::vector<std::string> calls;
};

TEST_F(DirectorTest, TheLevelStartCopiesTheSessionAndShowsIt) {
    engine::PlayerPrefs::SetInt("coin", 120);
    // The coins are stored before the scene is built because the director copies the balance when
    // the level starts.
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 4));
    EXPECT_EQ(director->currentLevel, 5);
    EXPECT_EQ(director->totalCoin, 120);
    EXPECT_EQ(director->levelText->text(), "5");
    EXPECT_EQ(director->coinText->text(), "120");
    EXPECT_EQ(director->coinCount, 0);
    // The run counts from the first path's entry to one unit before its end, less two.
    EXPECT_NEAR(director->pathLength, 60 - 2 - 1 - 2, 0.05);
    director->CallStartEvent();
    EXPECT_THAT(calls, ::testing::Contains("started:5"));
}

TEST_F(DirectorTest, AddCoinShowsTheBalanceAndCountsPickups) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    // The second argument says whether the amount counts as a pickup. Both calls raise the
    // balance, 1 + 5 = 6, but coinCount stays at 1.
    director->AddCoin(1, true);
    director->AddCoin(5, false);
    EXPECT_EQ(director->totalCoin, 6);
    EXPECT_EQ(director->coinCount, 1);
    EXPECT_EQ(director->coinText->text(), "6");
}

// The banked amount is what LevelSuccess itself adds to the stored balance: coins * (multiplier -
// 1). Ten coins at 3 give 20, and a multiplier of 1 gives nothing.
struct SuccessCase {
    int multiplier;
    int coins;
    int banked;
};

class SuccessCoinsTest : public DirectorTest, public ::testing::WithParamInterface<SuccessCase> {};

TEST_P(SuccessCoinsTest, BanksTheEndBonusAtOnce) {
    engine::PlayerPrefs::SetInt("coin", 100);
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    for (int i = 0; i < GetParam().coins; ++i) director->AddCoin(1, true);
    director->LevelSuccess(GetParam().multiplier);
    // With 10 coins at multiplier 3 the stored balance goes from 100 to 120 while totalCoin is
    // 130. The difference is the 10 base coins, which LevelSuccess leaves for a later SaveCoin.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 100 + GetParam().banked);
    EXPECT_EQ(director->totalCoin, 100 + GetParam().coins + GetParam().banked);
}

// The last case pairs the highest multiplier with no coins: nine times nothing banks nothing.
INSTANTIATE_TEST_SUITE_P(Multipliers, SuccessCoinsTest,
                         ::testing::Values(SuccessCase{1, 10, 0}, SuccessCase{3, 10, 20},
                                           SuccessCase{5, 7, 28}, SuccessCase{10, 0, 0}));

TEST_F(DirectorTest, SuccessAdvancesTheLevelOnceAndReportsIt) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 2));
    director->LevelSuccess(2);
    // The second call must change nothing; otherwise the session would reach 4 and a second
    // completion would be reported.
    director->LevelSuccess(2);
    EXPECT_EQ(session->currentLevel, 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete:3"), 1);
    // No time has passed since the success, so the interstitial is asked for at once. After a
    // failure it comes later.
    EXPECT_THAT(calls, ::testing::Contains("interstitial:interstitial"));
    auto runs = Runs("success");
    // An empty trace ends the test here, because front() needs a record.
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front()["multiplier"], 2);
}

TEST_F(DirectorTest, TheSuccessPanelGrowsAfterASecondAndShowsWhenGrown) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    director->LevelSuccess(1);
    // At 1.1 s the panel has begun to grow but still counts as hidden. By 1.35 s it must be active
    // and at full scale.
    RunFor(1.1);
    EXPECT_FALSE(Shown(director->successPanel));
    RunFor(0.25);
    EXPECT_TRUE(Shown(director->successPanel));
    EXPECT_FLOAT_EQ(director->successPanel->transform().localScale().x, 1);
}

struct BonusCase {
    int level;
    bool offered;
};

class BonusOfferTest : public DirectorTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusOfferTest, OffersABonusAfterLevelsSevenTwelveAndSoOn) {
    // Play takes the session's index, one below the level number, so level 7 is played as index 6.
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), GetParam().level - 1, 20));
    director->LevelSuccess(1);
    // This outlasts the one-second wait and the growth, so a panel still hidden by then was not
    // offered.
    RunFor(1.4);
    EXPECT_EQ(Shown(director->bonusPanel), GetParam().offered) << "level " << GetParam().level;
}

// A bonus follows the levels that leave 2 when divided by 5, such as 7, 12 and 17. Level 2 fits
// the pattern too but is left out.
INSTANTIATE_TEST_SUITE_P(Levels, BonusOfferTest,
                         ::testing::Values(BonusCase{2, false}, BonusCase{5, false},
                                           BonusCase{7, true}, BonusCase{8, false},
                                           BonusCase{12, true}, BonusCase{17, true}));

TEST_F(DirectorTest, ABonusLevelReportsMinusOneAndOffersNoBonus) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 6, 20));
    // Index 6 is level 7, which offers a bonus after an ordinary run, so the hidden panel is the
    // flag's doing.
    session->isPlayingBonus = true;
    director->LevelSuccess(1);
    RunFor(1.4);
    EXPECT_FALSE(Shown(director->bonusPanel));
    EXPECT_THAT(calls, ::testing::Contains("complete:-1"));
    // The success clears the flag, so the next level counts as an ordinary one. The session still
    // advances, from 6 to 7.
    EXPECT_FALSE(session->isPlayingBonus);
    EXPECT_EQ(session->currentLevel, 7);
}

TEST_F(DirectorTest, AFailureBanksTheRunsCoinsAndShowsTheFailPanel) {
    engine::PlayerPrefs::SetInt("coin", 30);
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 3));
    for (int i = 0; i < 4; ++i) director->AddCoin(1, true);
    director->LevelFailed();
    // The stored 30 and the four pickups make 34. A failure banks the run's coins itself, without
    // a multiplier.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 34);
    EXPECT_EQ(session->currentLevel, 3) << "a failure does not advance";
    EXPECT_THAT(calls, ::testing::Contains("failed:4"));
    // Both components are switched off in the call itself, well before the panel appears.
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(follower->enabled());
    RunFor(1.1);
    EXPECT_FALSE(Shown(director->failPanel));
    // The interstitial waits for the panel: it has not been asked for at 1.1 s and has been by
    // 1.35 s.
    EXPECT_THAT(calls, ::testing::Not(::testing::Contains("interstitial:interstitial")));
    RunFor(0.25);
    EXPECT_TRUE(Shown(director->failPanel));
    EXPECT_THAT(calls, ::testing::Contains("interstitial:interstitial"));
}

TEST_F(DirectorTest, FailingABonusLevelBanksNothing) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 6));
    session->isPlayingBonus = true;
    director->AddCoin(1, true);
    director->LevelFailed();
    // One coin was picked up, yet the stored balance stays 0, where an ordinary failure would
    // store 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 0);
    EXPECT_THAT(calls, ::testing::Contains("failed:-1"));
    EXPECT_FALSE(session->isPlayingBonus);
}

TEST_F(DirectorTest, ARevivedRunBanksItsCoinsOnce) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    for (int i = 0; i < 6; ++i) director->AddCoin(1, true);
    director->gameStarted = true;
    director->LevelFailed();
    ASSERT_EQ(engine::PlayerPrefs::GetInt("coin"), 6);
    director->ResumeLevel();
    // ResumeLevel takes back the 6 coins that LevelFailed stored. If they stayed, the success
    // below would bank them a second time.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 0)
        << "the run goes on: its coins are not banked yet";
    EXPECT_TRUE(player->enabled());
    EXPECT_FALSE(director->gameOver);
    // Multiplier 2 banks a bonus of 6 here and SaveCoin adds the 6 base coins, so the store and
    // totalCoin both end at 12.
    director->LevelSuccess(2);
    // The success screen then banks the base coins, as it does on every success.
    session->SaveCoin(director->coinCount);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), director->totalCoin);
    EXPECT_EQ(director->totalCoin, 12);
}

TEST_F(DirectorTest, GiftBarFillsAndOpensTheGiftAtTheLastLevelOfItsStretch) {
    Play(StraightLevel(), 2);  // level 3 completes gift 0
    director->LevelSuccess(1);
    RunFor(1.3);
    // Level 3 is the last of three steps towards gift 0, so the bar grows from 2/3 to 1. The range
    // is already set at 1.3 s, before the bar has finished moving.
    EXPECT_NEAR(director->humanBarMin, 2.0f / 3, 1e-5);
    EXPECT_NEAR(director->humanBarMax, 1, 1e-5);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(director->humanBar->fillAmount(), 1);
    EXPECT_TRUE(Shown(director->giftPanel));
    // Opening the gift moves the counter from 0 to 1, in the session and in the store alike.
    EXPECT_EQ(session->currentGift, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("gift"), 1);
    EXPECT_EQ(director->unlockText->text(), "100% UNLOCK");
}

TEST_F(DirectorTest, GiftBarHalfwayShowsItsPercentage) {
    engine::PlayerPrefs::SetInt("gift", 1);
    Play(StraightLevel(), 3);  // level 4, gift 1 covers levels 4 and 5
    director->LevelSuccess(1);
    RunFor(2);
    // Level 4 is the first of two steps, so the bar stops at 1/2, the gift stays closed and the
    // counter does not move.
    EXPECT_FLOAT_EQ(director->humanBar->fillAmount(), 0.5f);
    EXPECT_EQ(director->unlockText->text(), "50% UNLOCK");
    EXPECT_FALSE(Shown(director->giftPanel));
    EXPECT_EQ(session->currentGift, 1);
}

TEST_F(DirectorTest, PastTheLastGiftTheBarIsFullAndItsTextHidden) {
    engine::PlayerPrefs::SetInt("gift", 8);
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 30, 40));
    director->HumanBar();
    EXPECT_FLOAT_EQ(director->humanBar->fillAmount(), 1);
    EXPECT_FALSE(director->unlockText->gameObject().activeSelf());
    director->HumanBar();  // once per scene
    // Neither call may move the counter past 8.
    EXPECT_EQ(session->currentGift, 8);
}

// An earlier showing on the same installation is represented by storedBefore, which writes the key
// before the level starts.
struct PromptCase {
    int coins;
    bool storedBefore;
    bool shown;
};

class EnoughCoinPromptTest : public DirectorTest,
                             public ::testing::WithParamInterface<PromptCase> {};

TEST_P(EnoughCoinPromptTest, ShowsOncePerInstallationFrom550Coins) {
    engine::PlayerPrefs::SetInt("coin", GetParam().coins);
    if (GetParam().storedBefore) engine::PlayerPrefs::SetInt("ecp", 1);
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 0));
    EXPECT_EQ(Shown(director->enoughCoinPrompt), GetParam().shown);
    // The key has to exist after a showing so that later starts stay quiet. At 549 coins it must
    // not be written, or the prompt would be lost once the balance reaches 550.
    EXPECT_EQ(engine::PlayerPrefs::HasKey("ecp"), GetParam().shown || GetParam().storedBefore);
}

INSTANTIATE_TEST_SUITE_P(Balances, EnoughCoinPromptTest,
                         ::testing::Values(PromptCase{549, false, false},
                                           PromptCase{550, false, true},
                                           PromptCase{9000, true, false}));

TEST_F(DirectorTest, LevelTwoShowsTheDailyGiftTutorialUntilItIsDone) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 1));
    EXPECT_TRUE(Shown(director->dailyGiftDemo));
    // While the tutorial is up the coin button is locked.
    EXPECT_FALSE(director->coinButton->interactable());
}

TEST_F(DirectorTest, LevelTwoSkipsTheTutorialOnceStored) {
    engine::PlayerPrefs::SetInt("demo", 1);
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 1));
    EXPECT_FALSE(Shown(director->dailyGiftDemo));
}

class RewardedTest : public DirectorTest {
  protected:
    void SetUp() override {
        // This override replaces the base version, which installs the other recorders, so it has
        // to call it.
        DirectorTest::SetUp();
        // Keeps the two callbacks instead of running them, so each test decides how the video
        // ends.
        RunServices::Get().showRewarded = [this](const std::string& placement,
                                                 std::function<void(bool)> closed,
                                                 RunServices::Callback failed) {
            calls.push_back("rewarded:" + placement);
            onClosed = std::move(closed);
            onFailed = std::move(failed);
        };
    }
    // Logs a plain "complete" or "fail", which cannot be mistaken for level reports such as
    // "complete:3".
    void Ask() {
        director->ShowRewardedAd(
            "RV:Test", [this] { calls.push_back("complete"); },
            [this] { calls.push_back("fail"); });
    }
    std::function<void(bool)> onClosed;
    RunServices::Callback onFailed;
};

TEST_F(RewardedTest, AGrantedRewardSendsTheEventThenCompletes) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    Ask();
    ASSERT_TRUE(onClosed);
    onClosed(true);
    // The order matters: the event text goes out before the completion runs.
    EXPECT_THAT(calls, ::testing::ElementsAre("rewarded:", "design:RV:Test", "complete"));
}

TEST_F(RewardedTest, ARefusedRewardRunsOnlyTheFailure) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    Ask();
    onClosed(false);
    EXPECT_THAT(calls, ::testing::ElementsAre("rewarded:", "fail"));
}

TEST_F(RewardedTest, AVideoThatCannotShowPutsUpTheNoticeForASecond) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    Ask();
    // A video that cannot be shown differs from a refused one: neither callback runs, and a notice
    // stays up for about a second instead.
    onFailed();
    EXPECT_THAT(calls, ::testing::ElementsAre("rewarded:"));
    EXPECT_TRUE(Shown(director->adsText));
    RunFor(1.05);
    EXPECT_FALSE(Shown(director->adsText));
}

TEST_F(DirectorTest, WithoutAControllerNoVideoIsAskedForAndNothingRuns) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel()));
    // DirectorTest installs no showRewarded, so there is nothing to ask, and neither callback may
    // run.
    director->ShowRewardedAd(
        "RV:Test", [this] { calls.push_back("complete"); }, [this] { calls.push_back("fail"); });
    EXPECT_TRUE(calls.empty());
}

TEST_F(DirectorTest, LevelLoadingFollowsTheSessionsLevel) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(), 0, 3));
    // The level is changed in the session, not on the director, because loading reads it there.
    session->currentLevel = 4;
    director->LoadNextLevel();
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 2);
    // The scene has been replaced since Play, so the restart goes through Instance and not through
    // the older director pointer.
    LevelManager::Instance->RestartLevel();
    Frames(1);
    EXPECT_EQ(world.activeSceneIndex(), 2);
    EXPECT_THAT(calls, ::testing::Contains("interstitial:interstitial"));
}

TEST_F(DirectorTest, TheProgressBarFollowsTheDistanceRun) {
    ASSERT_NO_FATAL_FAILURE(Play(StraightLevel(60)));
    director->gameStarted = true;
    RunFor(2);
    EXPECT_NEAR(director->ProgressBar->fillAmount(),
                follower->totalDistanceTravelled / director->pathLength, 1e-4);
    // Two seconds at 10 units a second, starting from 2, make 22 of 55 units, or 0.4. The lower
    // limit rules out a bar that stands still, for which the ratio above could still hold.
    EXPECT_GT(director->ProgressBar->fillAmount(), 0.3f);
}

}  // namespace
}  // namespace run_test
