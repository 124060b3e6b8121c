// The level-2 gift tutorial: two hands in turn, done once for good.
#include "game/screens/free_gift_tutorial.h"

#include "prompts_fixture.h"

namespace rewards_test {
namespace {

class FreeGiftTutorialTest : public PromptTest {
  protected:
    FreeGiftTutorial& Tutorial() {
        panel = &Prompt("DailyGiftDemo");
        auto& tutorial = panel->AddComponent<FreeGiftTutorial>();
        tutorial.storeButton = first;
        tutorial.freeGiftButton = second;
        // Both hands start hidden, so a visible first hand proves that activating the panel showed
        // it.
        tutorial.handSign1 = &Ui("Hand1", panel, false);
        tutorial.handSign2 = &Ui("Hand2", panel, false);
        panel->SetActive(true);
        return tutorial;
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(FreeGiftTutorialTest, PointsAtTheStoreThenAtTheGiftThenIsDone) {
    FreeGiftTutorial& tutorial = Tutorial();
    EXPECT_TRUE(tutorial.handSign1->activeSelf());
    Click(*first);
    EXPECT_FALSE(tutorial.handSign1->activeSelf());
    EXPECT_TRUE(tutorial.handSign2->activeSelf());
    Click(*second);
    EXPECT_FALSE(tutorial.handSign2->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    // This stored mark is what ends the tutorial for good; the next case sets it beforehand.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("demo"), 1);
}

TEST_F(FreeGiftTutorialTest, DoneOnceItNeverReactsAgain) {
    engine::PlayerPrefs::SetInt("demo", 1);
    FreeGiftTutorial& tutorial = Tutorial();
    Click(*first);
    // With the mark stored the first hand still appears on activation, but the store click no
    // longer moves on to the second.
    EXPECT_TRUE(tutorial.handSign1->activeSelf());
    EXPECT_FALSE(tutorial.handSign2->activeSelf());
    // The handler is called directly, so the panel staying open cannot be put down to a click that
    // never arrived.
    tutorial.OnFreeGiftButton();
    EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace rewards_test
