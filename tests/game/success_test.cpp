/*
 * Plays a level to its end and checks what the success screen shows, pays and loads next. Finish()
 * brings the screen up through the director, WaitForButtons() lets its animations run out, and a
 * test then takes the coins or claims a multiple with the pointer held at a chosen place. A claim
 * may ask for a video, which the test grants, refuses or fails to show. BalancesInNextLevel()
 * comes last, because it leaves the screen and compares the shown balance with the stored one.
 */
#include "game/screens/success.h"

#include "screens_fixture.h"

namespace screens_test {
namespace {

TEST(SuccessBands, TheMultiplierFollowsThePointersDistanceFromTheCentre) {
    // Each band includes its lower limit: below 60 pays 5, from 60 pays 4, from 200 pays 3 and
    // from 335 pays 2. The values sit on both sides of each limit, and the negative ones show that
    // only the distance counts.
    const std::pair<float, int> cases[] = {{0, 5},       {-59.9f, 5}, {59.9f, 5}, {60, 4},
                                           {-60, 4},     {199.9f, 4}, {200, 3},   {334.9f, 3},
                                           {-334.9f, 3}, {335, 2},    {-400, 2},  {400, 2}};
    for (const auto& [x, multiplier] : cases) EXPECT_EQ(Success::MultiplierAt(x), multiplier) << x;
}

class SuccessTest : public ScreensTest {
  protected:
    // Finishes level `storedLevel` + 1 with `coins` picked up and end multiplier `x`, and
    // waits until the success screen is up.
    void Finish(int storedLevel, int coins, int x = 1, int startCoins = 100) {
        // The stored level counts from 0: Finish(4, ...) finishes level 5, and the level loaded
        // afterwards is 6.
        PlayLevel(storedLevel, startCoins);
        director->gameStarted = true;
        director->AddCoin(coins, true);
        director->LevelSuccess(x);
        screen = director->successPanel->GetComponent<Success>();
        // A failed ASSERT leaves only this helper, not the test that called it. Callers therefore
        // wrap it in ASSERT_NO_FATAL_FAILURE, or they would go on with a null screen.
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(RunUntil([this] { return director->successPanel->activeSelf(); }, 2));
        // Drops what was recorded while playing, so the later checks see only what the screen
        // itself causes.
        calls.clear();
    }
    // Waits for the take button, which comes last.
    void WaitForButtons() {
        // The button grows into view, so a scale of 1 means that its animation is over and not
        // merely that it has been activated.
        ASSERT_TRUE(
            RunUntil([this] { return screen->getButton->transform().localScale().x >= 1; }, 3));
    }
    void PointerAt(float x) {
        engine::Transform& pointer = screen->pointer->transform();
        pointer.SetLocalPosition({x, pointer.localPosition().y, 0});
    }
    // The claim is pressed with the pointer held at `x`.
    void ClaimAt(float x) {
        PointerAt(x);
        ASSERT_TRUE(Click("ClaimButton"));
    }
    // The shown and the stored balance, once the next level has loaded.
    std::pair<int, int> BalancesInNextLevel() {
        NextScene();
        return {director->totalCoin, StoredCoins()};
    }

    Success* screen = nullptr;
};

TEST_F(SuccessTest, TheDirectorHandsOverTheBaseCoinsBeforeTheScreenIsShown) {
    ASSERT_NO_FATAL_FAILURE(Finish(4, 10, 3));
    // The screen gets the 10 coins picked up, not 10 times the end multiplier of 3. That bonus is
    // paid separately.
    EXPECT_EQ(screen->coinEarned, 10);
    EXPECT_TRUE(screen->startWaving);
    EXPECT_EQ(screen->getButtonText->text(), "GET  <sprite=0> 10");
}

TEST_F(SuccessTest, TheClaimGroupAndThenTheTakeButtonAppear) {
    ASSERT_NO_FATAL_FAILURE(Finish(4, 10));
    // Shown now: the claim group half a second later, the take button a second after it.
    engine::GameObject& group = screen->interactablePanel->gameObject();
    // The waits stop just before and just after each change: 0.45 and 0.55 seconds around the
    // group at 0.5, then 1.4 and 1.55 around the button at 1.5. The last 0.3 seconds let the
    // button finish growing.
    RunFor(0.45);
    EXPECT_FALSE(group.activeSelf());
    RunFor(0.1);
    EXPECT_TRUE(group.activeSelf());
    EXPECT_FALSE(Click("GetButton"));
    RunFor(0.85);
    EXPECT_FALSE(screen->getButton->gameObject().activeSelf());
    RunFor(0.15);
    EXPECT_TRUE(screen->getButton->gameObject().activeSelf());
    RunFor(0.3);
    EXPECT_FLOAT_EQ(group.transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(screen->getButton->transform().localScale().x, 1);
}

TEST_F(SuccessTest, ThePointerSwingsAndTheClaimLabelFollowsIt) {
    ASSERT_NO_FATAL_FAILURE(Finish(4, 10));
    float lowest = 1000, highest = -1000;
    // The run must be long enough for the pointer to come near both ends, as the limits below ask
    // for more than 380 each way.
    for (int frame = 0; frame < 130; ++frame) {
        Frames(1);
        float x = screen->pointer->transform().localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // The label is checked on every frame against the pointer's place at that moment: at x =
        // 150 the band is 4, so 10 coins read as 40.
        ASSERT_EQ(screen->claimButtonText->text(),
                  "CLAIM\n <sprite=0> " + std::to_string(10 * Success::MultiplierAt(x)));
    }
    EXPECT_LT(lowest, -380);
    EXPECT_GT(highest, 380);
    // The ray turns at 20 degrees a second.
    float before = screen->ray->transform().localEulerAngles().z;
    RunFor(0.5);
    // Adding 360 before fmod copes with the angle wrapping round: from 355 to 5 the difference is
    // -350, which becomes 10.
    float turned =
        std::fmod(screen->ray->transform().localEulerAngles().z - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, 10, 0.5);
}

TEST_F(SuccessTest, TakingTheCoinsStoresThemAndLoadsTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(Finish(4, 10, 3));
    ASSERT_NO_FATAL_FAILURE(WaitForButtons());
    ASSERT_TRUE(Click("GetButton"));
    EXPECT_TRUE(Designs().empty());
    EXPECT_EQ(Asked(), 0);
    auto [shown, stored] = BalancesInNextLevel();
    EXPECT_EQ(world.activeSceneIndex(), 6);
    // The end bonus is (3 - 1) * 10 = 20 and taking the coins adds the base 10, so 100 becomes
    // 130.
    EXPECT_EQ(stored, 100 + 3 * 10);
    EXPECT_EQ(shown, stored);
}

TEST_F(SuccessTest, AClaimWithAGrantedVideoPaysTheMultiplier) {
    ASSERT_NO_FATAL_FAILURE(Finish(11, 10, 2));
    ASSERT_NO_FATAL_FAILURE(WaitForButtons());
    ClaimAt(150);  // band 4
    EXPECT_EQ(screen->multiplier, 4);
    Grant();
    EXPECT_THAT(Designs(), ElementsAre("RV:Coin_Multiplier:Level_12", "Coin_Multiplier"));
    auto [shown, stored] = BalancesInNextLevel();
    EXPECT_EQ(world.activeSceneIndex(), 13);
    // The end bonus (x - 1) n at the success, then n (m + 1) with the claim.
    EXPECT_EQ(stored, 100 + 10 + 10 * (4 + 1));
    EXPECT_EQ(shown, stored);
}

TEST_F(SuccessTest, AClaimWithARefusedVideoKeepsTheBaseCoins) {
    ASSERT_NO_FATAL_FAILURE(Finish(11, 10, 2));
    ASSERT_NO_FATAL_FAILURE(WaitForButtons());
    ASSERT_NO_FATAL_FAILURE(ClaimAt(0));
    Refuse();
    EXPECT_TRUE(Designs().empty());
    auto [shown, stored] = BalancesInNextLevel();
    // A refusal pays the same as the take button: bonus 10 plus base 10, giving 120.
    EXPECT_EQ(stored, 100 + 2 * 10);
    EXPECT_EQ(shown, stored);
}

TEST_F(SuccessTest, AVideoThatCannotShowLeavesBothChoices) {
    ASSERT_NO_FATAL_FAILURE(Finish(11, 10, 2));
    ASSERT_NO_FATAL_FAILURE(WaitForButtons());
    ASSERT_NO_FATAL_FAILURE(ClaimAt(250));
    ASSERT_NO_FATAL_FAILURE(FailToShow());
    Frames(5);
    EXPECT_EQ(world.activeSceneIndex(), 1) << "still on the screen";
    // Only the end bonus has been stored so far. The base coins wait for the player's choice,
    // which is still open.
    EXPECT_EQ(StoredCoins(), 100 + 10);
    EXPECT_FLOAT_EQ(screen->pointer->transform().localPosition().x, 250)
        << "the pointer stays stopped";
    // Claiming again asks with the same multiplier; the player takes the coins instead.
    ASSERT_TRUE(Click("ClaimButton"));
    // The pointer is still at 250, inside the band from 200 to 335, so the second claim has the
    // same multiplier of 3.
    EXPECT_EQ(screen->multiplier, 3);
    EXPECT_EQ(Asked(), 2);
    ASSERT_TRUE(Click("GetButton"));
    // A late answer to the video changes nothing more.
    Grant();
    auto [shown, stored] = BalancesInNextLevel();
    // The base coins are paid once, by the take button. Had the late grant paid too, another 10 *
    // (3 + 1) = 40 would show up here.
    EXPECT_EQ(stored, 100 + 2 * 10);
    EXPECT_EQ(shown, stored);
}

TEST_F(SuccessTest, TheFirstLevelsClaimIsFreeAndHasNoVideoIcon) {
    ASSERT_NO_FATAL_FAILURE(Finish(0, 8, 2));
    EXPECT_FALSE(screen->vidIcon->activeSelf());
    // With no icon beside it the label sits in the middle; later levels shift it to make room.
    EXPECT_EQ(screen->claimButtonText->transform().localPosition().x, 0);
    ASSERT_NO_FATAL_FAILURE(WaitForButtons());
    ASSERT_NO_FATAL_FAILURE(ClaimAt(0));
    EXPECT_EQ(Asked(), 0);
    EXPECT_THAT(Designs(), ElementsAre("Coin_Multiplier", "Free:Coin_Multiplier:Level_1"));
    auto [shown, stored] = BalancesInNextLevel();
    EXPECT_EQ(world.activeSceneIndex(), 2);
    // Bonus 8, then 8 * 6 = 48 for the claim at the centre, so 100 becomes 156 without a video
    // being asked for.
    EXPECT_EQ(stored, 100 + 8 + 8 * (5 + 1));
    EXPECT_EQ(shown, stored);
}

TEST_F(SuccessTest, LaterLevelsShowTheVideoIcon) {
    ASSERT_NO_FATAL_FAILURE(Finish(1, 8));
    EXPECT_TRUE(screen->vidIcon->activeSelf());
    EXPECT_NE(screen->claimButtonText->transform().localPosition().x, 0);
}

TEST_F(SuccessTest, NoCoinsStillLoadTheNextLevel) {
    ASSERT_NO_FATAL_FAILURE(Finish(4, 0, 3));
    EXPECT_EQ(screen->getButtonText->text(), "GET  <sprite=0> 0");
    Frames(2);
    // The first 19 characters reach exactly to the 0. The pointer's band does not matter here,
    // since any multiple of no coins is 0.
    EXPECT_EQ(screen->claimButtonText->text().substr(0, 19), "CLAIM\n <sprite=0> 0");
    ASSERT_NO_FATAL_FAILURE(WaitForButtons());
    ASSERT_TRUE(Click("GetButton"));
    auto [shown, stored] = BalancesInNextLevel();
    EXPECT_EQ(world.activeSceneIndex(), 6);
    EXPECT_EQ(stored, 100);
    EXPECT_EQ(shown, 100);
}

}  // namespace
}  // namespace screens_test
