/*
 * Plays through the bonus offer that follows certain levels: when it appears, which bonus scene it
 * leads to, and what the stored level and coins are afterwards. A shared helper finishes a level
 * and waits for the offer; the tests then grant, refuse or leave it and check the session, the
 * saved values and the active scene. Stored levels count from zero, so level 7 is played from a
 * stored 6.
 */
#include "game/screens/bonus_level.h"

#include "screens_fixture.h"

namespace screens_test {
namespace {

class BonusLevelTest : public ScreensTest {
  protected:
    // Finishes level `storedLevel` + 1 with `coins` and waits for the bonus offer.
    void FinishAndOffer(int storedLevel, int coins = 10) {
        // Every test here starts from 100 stored coins, the base of the coin sums checked later.
        // The assertions below leave only this helper, which is why the callers wrap it in a check
        // for fatal failures.
        PlayLevel(storedLevel, 100);
        director->gameStarted = true;
        director->AddCoin(coins, true);
        director->LevelSuccess(2);
        ASSERT_TRUE(RunUntil([this] { return director->bonusPanel->activeSelf(); }, 2));
        offer = director->bonusPanel->GetComponent<BonusLevel>();
        ASSERT_NE(offer, nullptr);
        // Forgets what was recorded while finishing the level, so the tests see only the calls
        // made from the offer onwards.
        calls.clear();
    }

    // Null until FinishAndOffer has run; it then points into the scene on screen, so it must not
    // be used after a scene change.
    BonusLevel* offer = nullptr;
};

class BonusSceneTest : public BonusLevelTest,
                       public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(BonusSceneTest, TheOfferAlternatesBetweenTheTwoBonusScenes) {
    auto [levelNumber, scene] = GetParam();
    ASSERT_NO_FATAL_FAILURE(FinishAndOffer(levelNumber - 1));
    EXPECT_EQ(offer->level, scene);
    ASSERT_TRUE(Click("PlayButton"));
    Grant();
    NextScene();
    EXPECT_EQ(world.activeSceneIndex(), scene);
}

// The offers lie five levels apart, at 7, 12, 17 and 22, and switch between scenes 51 and 52 in
// turn.
INSTANTIATE_TEST_SUITE_P(Levels, BonusSceneTest,
                         ::testing::Values(std::pair{7, 51}, std::pair{12, 52}, std::pair{17, 51},
                                           std::pair{22, 52}));

TEST_F(BonusLevelTest, TheLeaveButtonComesAfterOneAndAHalfSeconds) {
    ASSERT_NO_FATAL_FAILURE(FinishAndOffer(6));
    engine::GameObject& lose = offer->loseButton->gameObject();
    // The two waits add up to 1.45 s and then 1.55 s, on either side of the moment the button
    // appears. A click on it while hidden has to fail.
    RunFor(1.45);
    EXPECT_FALSE(lose.activeSelf());
    EXPECT_FALSE(Click("LoseButton"));
    RunFor(0.1);
    EXPECT_TRUE(lose.activeSelf());
    RunFor(0.3);
    ASSERT_TRUE(Click("LoseButton"));
    EXPECT_FALSE(director->bonusPanel->activeSelf());
    EXPECT_TRUE(director->successPanel->activeSelf()) << "the success screen stays";
}

TEST_F(BonusLevelTest, AGrantedVideoSwitchesIntoTheBonusLevel) {
    ASSERT_NO_FATAL_FAILURE(FinishAndOffer(6));
    EXPECT_EQ(session->currentLevel, 7);
    ASSERT_TRUE(Click("PlayButton"));
    Grant();
    EXPECT_THAT(Designs(), ElementsAre("RV:Bonus_Level:Level_7", "Bonus_Level"));
    EXPECT_TRUE(session->isPlayingBonus);
    // Finishing level 7 had already moved the level on to 7. Entering the bonus level takes it
    // back to 6, and finishing the bonus level moves it forward again.
    EXPECT_EQ(session->currentLevel, 6);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 6) << "a closed game plays level 7 again";
    NextScene();
    EXPECT_EQ(world.activeSceneIndex(), 51);
    EXPECT_EQ(director->levelText->text(), "");
}

TEST_F(BonusLevelTest, ARefusedOrFailedVideoChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(FinishAndOffer(11));
    // Tries a refusal first and a failed showing second, so the button also has to stay usable
    // after the refusal.
    ASSERT_TRUE(Click("PlayButton"));
    Refuse();
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_NO_FATAL_FAILURE(FailToShow());
    Frames(2);
    EXPECT_TRUE(Designs().empty());
    EXPECT_FALSE(session->isPlayingBonus);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 12);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_TRUE(director->bonusPanel->activeSelf());
}

TEST_F(BonusLevelTest, AfterTheBonusLevelTheNextRegularLevelFollows) {
    ASSERT_NO_FATAL_FAILURE(FinishAndOffer(6, 10));
    ASSERT_TRUE(Click("PlayButton"));
    Grant();
    NextScene();
    // The level's base coins were not taken on its screen; they are kept all the same.
    EXPECT_EQ(StoredCoins(), 100 + 10 + 10);
    EXPECT_EQ(director->totalCoin, StoredCoins());
    director->gameStarted = true;
    director->AddCoin(4, true);
    director->LevelSuccess(1);
    EXPECT_FALSE(session->isPlayingBonus);
    // Back at 7, the same value as before the bonus level, so level 8 comes next and no level is
    // skipped or repeated.
    EXPECT_EQ(session->currentLevel, 7);
    ASSERT_TRUE(RunUntil([this] { return director->successPanel->activeSelf(); }, 2));
    RunFor(1.2);
    EXPECT_FALSE(director->bonusPanel->activeSelf()) << "no offer after a bonus level";
    RunFor(1);
    ASSERT_TRUE(Click("GetButton"));
    NextScene();
    EXPECT_EQ(world.activeSceneIndex(), 8);
    EXPECT_EQ(director->currentLevel, 8);
    EXPECT_EQ(director->totalCoin, StoredCoins());
    // Level 7 brought 20 coins, from 10 collected and a success of 2; the bonus level added its 4
    // with a success of 1.
    EXPECT_EQ(StoredCoins(), 100 + 20 + 4);
}

class NoBonusTest : public BonusLevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(NoBonusTest, OtherLevelsOfferNoBonus) {
    PlayLevel(GetParam() - 1, 100);
    ASSERT_EQ(director->currentLevel, GetParam());
    director->LevelSuccess(1);
    RunFor(1.5);
    EXPECT_TRUE(director->successPanel->activeSelf());
    EXPECT_FALSE(director->bonusPanel->activeSelf());
}

// Level 2 matters most here: it lies five below level 7, so it would get an offer if the rule
// looked only at the distance of five and not at where the offers begin.
INSTANTIATE_TEST_SUITE_P(Levels, NoBonusTest, ::testing::Values(2, 5, 8, 11));

}  // namespace
}  // namespace screens_test
