/*
 * Checks when the fail screen offers its revive and restart buttons, what a revive costs and how
 * coins survive it. Each case falls through the director, waits for the panel, then clicks and
 * reads the outcome from the director, the stored preferences and the recorded events. The free
 * revive hangs on the Fail::FIRST_FAIL key: while it is absent the revive is free and stores the
 * level number, and afterwards a granted video is needed.
 */
#include "game/screens/fail.h"

#include "screens_fixture.h"

namespace screens_test {
namespace {

class FailTest : public ScreensTest {
  protected:
    // Falls in level `storedLevel` + 1 and waits until the fail screen is up.
    void Fall(int storedLevel = 8) {
        // With a director already present the fall happens in the running scene and storedLevel is
        // ignored, which is how a test falls twice in one level.
        if (!director) PlayLevel(storedLevel);
        director->gameStarted = true;
        director->LevelFailed();
        // A fatal assertion only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to avoid going on with a null or stale screen.
        ASSERT_TRUE(RunUntil([this] { return director->failPanel->activeSelf(); }, 2));
        screen = director->failPanel->GetComponent<Fail>();
        ASSERT_NE(screen, nullptr);
        // Earlier records are dropped so that the event lists checked later hold only what
        // followed the latest fall.
        calls.clear();
    }
    // An active button can still be at scale 0 before it grows, so being active alone does not
    // count as shown.
    bool Shown(const engine::Ref<engine::Button>& button) const {
        return button->gameObject().activeSelf() && button->transform().localScale().x > 0;
    }
    float LabelX() const { return screen->reviveText->transform().localPosition().x; }

    Fail* screen = nullptr;
};

TEST_F(FailTest, WithoutTheReviveSettingOnlyTheRestartIsOffered) {
    for (const char* value : {"0", "", "-1"}) {
        SCOPED_TRACE(value);
        // The setting is written before the level is played, so each value meets a fresh scene; an
        // empty or negative value counts as off, just like "0".
        SetRevive(value);
        director = nullptr;
        PlayLevel(8);
        ASSERT_NO_FATAL_FAILURE(Fall());
        // Even a player who never used the free revive gets none.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(Fail::FIRST_FAIL));
        EXPECT_FALSE(screen->reviveButton->gameObject().activeSelf());
        EXPECT_TRUE(Shown(screen->restartButton));
        EXPECT_FLOAT_EQ(screen->restartButton->transform().localScale().x, 1);
    }
}

TEST_F(FailTest, TheRestartComesOneAndAHalfSecondsAfterTheRevive) {
    ASSERT_NO_FATAL_FAILURE(Fall());
    EXPECT_EQ(screen->AB_Value, 1);
    EXPECT_TRUE(Shown(screen->reviveButton));
    // The checks at 1.45 and 1.55 seconds bracket the 1.5 second delay, and the extra 0.3 seconds
    // let the button reach full scale.
    RunFor(1.45);
    EXPECT_FALSE(screen->restartButton->gameObject().activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(screen->restartButton->gameObject().activeSelf());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(screen->restartButton->transform().localScale().x, 1);
}

TEST_F(FailTest, TheFirstReviveIsFreeAndMarksItsLevel) {
    ASSERT_NO_FATAL_FAILURE(Fall(8));
    EXPECT_FALSE(screen->vidIcon->activeSelf());
    EXPECT_EQ(LabelX(), 0);
    ASSERT_TRUE(Click("ReviveButton"));
    EXPECT_EQ(Asked(), 0);
    EXPECT_EQ(director->reviveCount, 1);
    EXPECT_FALSE(director->failPanel->activeSelf());
    EXPECT_TRUE(player->enabled());
    // Stored level 8 is played as level 9, and that is the number the mark keeps.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Fail::FIRST_FAIL, -1), 9);
    EXPECT_THAT(Designs(), ElementsAre("Revive", "Free:Revive:1:Level_9"));
    // Later fail screens carry the video icon.
    EXPECT_TRUE(screen->vidIcon->activeSelf());
    EXPECT_EQ(LabelX(), 100);
}

TEST_F(FailTest, LaterRevivesCostAVideoAndCountUp) {
    engine::PlayerPrefs::SetInt(Fail::FIRST_FAIL, 2);
    ASSERT_NO_FATAL_FAILURE(Fall(8));
    EXPECT_TRUE(screen->vidIcon->activeSelf());
    EXPECT_EQ(LabelX(), 100);
    ASSERT_TRUE(Click("ReviveButton"));
    // A refusal and a video that cannot be shown both leave the panel open and the count at 0, so
    // the same button can be tried again.
    Refuse();
    EXPECT_TRUE(director->failPanel->activeSelf()) << "a refused video changes nothing";
    EXPECT_EQ(director->reviveCount, 0);
    ASSERT_TRUE(Click("ReviveButton"));
    ASSERT_NO_FATAL_FAILURE(FailToShow());
    EXPECT_TRUE(director->failPanel->activeSelf());
    EXPECT_TRUE(Designs().empty());
    ASSERT_TRUE(Click("ReviveButton"));
    Grant();
    EXPECT_EQ(director->reviveCount, 1);
    EXPECT_FALSE(director->failPanel->activeSelf());
    // A second fall in the same scene: the message carries the revives so far.
    ASSERT_NO_FATAL_FAILURE(Fall());
    ASSERT_TRUE(Click("ReviveButton"));
    Grant();
    EXPECT_EQ(director->reviveCount, 2);
    // The paid message carries the count before this revive, so it says 1 while reviveCount is
    // already 2. The free message carries the count after it, and follows "Revive" instead of
    // preceding it.
    EXPECT_THAT(Designs(), ElementsAre("RV:Revive:1:Level_9", "Revive"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Fail::FIRST_FAIL), 2) << "the first mark stays";
}

TEST_F(FailTest, ANewSceneCountsRevivesFromNothing) {
    ASSERT_NO_FATAL_FAILURE(Fall(8));
    ASSERT_TRUE(Click("ReviveButton"));
    ASSERT_NO_FATAL_FAILURE(Fall());
    RunFor(1.8);
    ASSERT_TRUE(Click("RestartButton"));
    NextScene();
    EXPECT_EQ(world.activeSceneIndex(), 9) << "the same level again";
    EXPECT_EQ(director->reviveCount, 0);
    ASSERT_NO_FATAL_FAILURE(Fall());
    ASSERT_TRUE(Click("ReviveButton"));
    // The free revive was spent before the restart, so this one needs a video although the new
    // scene counts from 0.
    Grant();
    EXPECT_THAT(Designs(), ElementsAre("RV:Revive:0:Level_9", "Revive"));
}

TEST_F(FailTest, ARevivedRunStoresItsCoinsOnce) {
    PlayLevel(8, 100);
    director->AddCoin(7, true);
    ASSERT_NO_FATAL_FAILURE(Fall());
    // The first fall stores 100 + 7 = 107. The second must add only the 3 coins picked up since,
    // giving 110; adding the whole run again would give 117.
    EXPECT_EQ(StoredCoins(), 107);
    ASSERT_TRUE(Click("ReviveButton"));
    director->AddCoin(3, true);
    director->LevelFailed();
    RunFor(3);
    ASSERT_TRUE(Click("RestartButton"));
    NextScene();
    EXPECT_EQ(StoredCoins(), 110);
    EXPECT_EQ(director->totalCoin, 110);
}

}  // namespace
}  // namespace screens_test
