/*
 * Checks a text counter that follows a currency balance, running towards each new value over about
 * a second. A transaction starts the count and later frames move it, so most tests make a change
 * and then study one reading per frame. A new change, a pause or disabling the tracker must not
 * make the count jump back or lose the final balance.
 */
#include "kova_sdk/currency_tracker.h"

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "kova_sdk/currency.h"
#include "tests/kova_sdk/kova_sdk_fixture.h"

namespace KOVA::test {
namespace {

class CurrencyTrackerTest : public KovaSdkTest {
  protected:
    CurrencyTrackerTest() {
        // The balance is stored before the scene is built, so the tracker starts from a known 0.
        engine::PlayerPrefs::SetInt("BALANCE_CurrencyType_XP", 0);
        LoadScene(0, [this] {
            auto& object = engine::CreateGameObject("counter");
            label = &object.AddComponent<engine::Text>();
            tracker = &object.AddComponent<CurrencyTracker>();
            tracker->coinDisplayText = label;
            tracker->currencyType = CurrencyType::XP;
        });
    }
    int Shown() const { return std::stoi(label->text()); }
    // The values shown over `seconds`, one reading per frame.
    std::vector<int> Watch(double seconds) {
        std::vector<int> shown;
        // Adding 0.5 rounds to the nearest frame; without it 1.2 s could come out as 71 frames
        // instead of 72.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frames(1);
            shown.push_back(Shown());
        }
        return shown;
    }

    engine::Text* label = nullptr;
    CurrencyTracker* tracker = nullptr;
};

TEST_F(CurrencyTrackerTest, CountsUpOverAboutASecondAndEndsOnTheBalance) {
    EXPECT_EQ(label->text(), "0");
    Currency::Transaction(CurrencyType::XP, 100);
    std::vector<int> shown = Watch(1.2);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    int between = 0;
    for (int value : shown) between += value > 0 && value < 100;
    EXPECT_GE(between, 10) << "intermediate values are shown";
    // Roughly one second: well past half-way by 0.6 s, not done at 0.8 s.
    EXPECT_GT(shown[35], 40);
    EXPECT_LT(shown[47], 100);
    EXPECT_EQ(tracker->displayValue, 100);
}

TEST_F(CurrencyTrackerTest, CountsDownFromWhereItIs) {
    Currency::Transaction(CurrencyType::XP, 100);
    Watch(1.2);
    Currency::Transaction(CurrencyType::XP, -60);
    std::vector<int> shown = Watch(1.2);
    // Read backwards the values must rise, which means that the count never goes up on its way
    // down.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_GT(shown.front(), 40);
    EXPECT_EQ(shown.back(), 40);
}

TEST_F(CurrencyTrackerTest, NewChangeRestartsFromTheShownValue) {
    Currency::Transaction(CurrencyType::XP, 100);
    Watch(0.5);
    int midway = Shown();
    Currency::Transaction(CurrencyType::XP, 100);
    std::vector<int> shown = Watch(1.2);
    // The second count goes on from the value on screen towards 200 and does not first jump to 100
    // or 0.
    EXPECT_GE(shown.front(), midway);
    EXPECT_EQ(shown.back(), 200);
}

TEST_F(CurrencyTrackerTest, HoldsWhilePausedThenFinishes) {
    Currency::Transaction(CurrencyType::XP, 100);
    Watch(0.3);
    tracker->pauseExternal = true;
    // The step already waited for still shows; then the count holds.
    std::vector<int> paused = Watch(2);
    // By the sixth paused frame the last pending step has landed, and nothing may move after it.
    EXPECT_EQ(paused[5], paused.back());
    EXPECT_LT(paused.back(), 60);
    tracker->pauseExternal = false;
    std::vector<int> shown = Watch(1.2);
    // If the two paused seconds counted, the first reading after the pause would already be 100.
    EXPECT_LT(shown.front(), 60) << "the paused time does not count";
    EXPECT_EQ(shown.back(), 100);
}

TEST_F(CurrencyTrackerTest, DisabledTrackerStopsFollowingAndCatchesUpWhenEnabled) {
    tracker->SetEnabled(false);
    Currency::Transaction(CurrencyType::XP, 100);
    Watch(1.2);
    EXPECT_EQ(label->text(), "0");
    tracker->SetEnabled(true);
    // No frame passes in between, so enabling shows the balance directly instead of counting up to
    // it.
    EXPECT_EQ(label->text(), "100");
}

TEST_F(CurrencyTrackerTest, TimesThatAreNotPositiveShowTheBalanceAtOnce) {
    // With no step time there is nothing to animate, and the label is right before Transaction
    // returns.
    tracker->stepTime = 0;
    Currency::Transaction(CurrencyType::XP, 100);
    EXPECT_EQ(label->text(), "100");
}

}  // namespace
}  // namespace KOVA::test
