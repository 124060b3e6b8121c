/*
 * Steps a progress bar, a frame-rate label and a screenshot key through simulated frames and
 * checks what they show, log or store. Game time passes only when a test calls Frames, at 60
 * frames a second, or world.Frame with a length of its own. The bar and counter fixtures build
 * their objects in SetUp, while the screenshot tests create theirs in the test body because one of
 * them must store a count first. Timing checks leave a small margin, since a change becomes
 * visible only on a frame.
 */
#include <stdexcept>
#include <string>

#include "engine/core/input.h"
#include "engine/core/trace.h"
#include "engine/prefs/player_prefs.h"
#include "kova/bar_ui.h"
#include "kova/capture_screen_shot.h"
#include "kova/fps_reporter.h"
#include "tests/kova/kova_fixture.h"

namespace KOVA::test {
namespace {

class BarTest : public KovaTest {
  protected:
    void SetUp() override {
        engine::GameObject& object = engine::CreateGameObject("bar");
        image = &object.AddComponent<engine::Image>();
        label =
            &engine::CreateGameObject("label", &object.transform()).AddComponent<engine::Text>();
        bar = &object.AddComponent<BarUI>();
        bar->barImage = image;
        bar->barText = label;
        bar->textStyle = BarUI::BarTextStyle::NUMBER;
        // The bar needs one frame to run its start-up, and the image and label must be assigned
        // before it. Without this frame the image would not yet be a filled one.
        Frames(1);
    }
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    BarUI* bar = nullptr;
};

TEST_F(BarTest, StartMakesTheImageAFilledOne) {
    EXPECT_EQ(image->type(), engine::ImageType::Filled);
    EXPECT_EQ(image->fillMethod(), engine::FillMethod::Horizontal);
    EXPECT_EQ(bar->barTextObj.get(), &label->gameObject());
}

TEST_F(BarTest, FillsAtTheSetRateAndReportsJustAfter) {
    float doneAt = -1;
    const float start = engine::Time::time();
    bar->LoadValue(5, 10, false, false, [&] { doneAt = engine::Time::time(); });
    // The rate is one whole bar a second, so a rise from 0 to 5 of 10 covers half the bar and
    // takes 0.5 s.
    EXPECT_FLOAT_EQ(bar->timeSpan, 0.5f);
    Frames(15);  // a quarter of a second
    EXPECT_NEAR(bar->valueVisible, 2.5f, 0.1f);
    EXPECT_NEAR(image->fillAmount(), 0.25f, 0.01f);
    // With the 15 frames above this makes 31, about 0.517 s, which is just past the 0.5 s span.
    Frames(16);
    EXPECT_FLOAT_EQ(bar->valueVisible, 5);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    EXPECT_EQ(label->text(), "5");
    EXPECT_FALSE(bar->runningRoutine.running());
    Frames(2);
    // The callback comes about 0.01 s after the fill ends, not with it. The upper limit adds one
    // and a half frames, because the callback can only run on a frame.
    EXPECT_GE(doneAt - start, 0.51f);
    EXPECT_LT(doneAt - start, 0.51f + 1.5f / 60);
}

TEST_F(BarTest, NewLoadDuringAnAnimationStartsFromTheShownValue) {
    bar->LoadValue(5, 10);
    Frames(15);
    float shown = bar->valueVisible;
    EXPECT_NEAR(shown, 2.5f, 0.1f);
    bar->LoadValue(8, 10);
    EXPECT_FLOAT_EQ(bar->valueInitial, shown);
    // Only the distance still to go is timed: from about 2.5 to 8 of 10 is 0.55 of the bar, so
    // 0.55 s, and the 40 frames below (0.67 s) cover it.
    EXPECT_NEAR(bar->timeSpan, 0.8f - shown / 10, 1e-5f);
    Frames(40);
    EXPECT_FLOAT_EQ(bar->valueVisible, 8);
}

TEST_F(BarTest, LowerOrInstantValueIsShownAtOnce) {
    bar->LoadValue(6, 10);
    // A fill to 6 of 10 needs 0.6 s and 30 frames are 0.5 s, so the first animation is still
    // running when the lower value arrives.
    Frames(30);
    int calls = 0;
    bar->LoadValue(2, 10, false, false, [&] { ++calls; });
    // A drop is applied inside the call, so the callback has already run when LoadValue returns.
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(bar->valueVisible, 2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.2f);
    EXPECT_EQ(label->text(), "2");
    Frames(30);
    EXPECT_FLOAT_EQ(bar->valueVisible, 2) << "the old animation was stopped";

    // Going from 2 to 9 is a rise, which would normally animate; the third argument makes it
    // instant.
    bar->LoadValue(9, 10, true, false, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.9f);
}

TEST_F(BarTest, BarWithoutAMaximumIsRefused) {
    int calls = 0;
    bar->LoadValue(1, 0, false, false, [&] { ++calls; });
    EXPECT_EQ(ErrorCount("must be above 0"), 1);
    // A refused load does not call back, so a caller waiting for the callback must pass a maximum
    // above 0.
    EXPECT_EQ(calls, 0);
    EXPECT_FLOAT_EQ(bar->valueVisible, 0);
}

struct LabelCase {
    BarUI::BarTextStyle style;
    float visible, max;
    bool rounding;
    const char* text;
    bool shown;
};

class BarLabel : public BarTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(BarLabel, Writes) {
    const auto& c = GetParam();
    label->SetText("old");
    // The label starts in the opposite state to the expected one, so UpdateText has to switch it
    // in every case.
    label->gameObject().SetActive(!c.shown);
    bar->textStyle = c.style;
    bar->UpdateText(c.visible, c.max, c.rounding);
    EXPECT_EQ(label->text(), c.text);
    EXPECT_EQ(label->gameObject().activeSelf(), c.shown);
}

// Halves round to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. A small negative value must
// print as 0 without a minus sign, and NONE hides the label and leaves its old text.
INSTANTIATE_TEST_SUITE_P(
    Styles, BarLabel,
    ::testing::Values(LabelCase{BarUI::BarTextStyle::RATIO, 2.5f, 10, true, "2/10", true},
                      LabelCase{BarUI::BarTextStyle::RATIO, 3.5f, 10, true, "4/10", true},
                      LabelCase{BarUI::BarTextStyle::RATIO, 3.5f, 10, false, "3.5/10", true},
                      LabelCase{BarUI::BarTextStyle::NUMBER, 100.0f / 3, 100, false, "33.33333",
                                true},
                      LabelCase{BarUI::BarTextStyle::NUMBER, 3, 10, false, "3", true},
                      LabelCase{BarUI::BarTextStyle::NUMBER, -0.2f, 10, true, "0", true},
                      LabelCase{BarUI::BarTextStyle::NONE, 3, 10, false, "old", false}));

TEST_F(BarTest, UnknownStyleIsReportedToTheCaller) {
    bar->textStyle = static_cast<BarUI::BarTextStyle>(7);
    EXPECT_THROW(bar->UpdateText(1, 2, false), std::invalid_argument);
}

// Frame-rate counter

class FpsTest : public KovaTest {
  protected:
    void SetUp() override {
        engine::GameObject& holder = engine::CreateGameObject("hud");
        engine::GameObject& counter = engine::CreateGameObject("fps", &holder.transform());
        label = &counter.AddComponent<engine::Text>();
        counter.AddComponent<FPSReporter>();
    }
    engine::Text* label = nullptr;
};

TEST_F(FpsTest, ShowsTheRateAndARecentMinimum) {
    Frames(90);
    EXPECT_EQ(label->text(), "FPS: 60\nMin: 60");
    // One frame of 0.25 s is a rate of 4, and it pulls the minimum down at once.
    world.Frame(0.25);
    EXPECT_EQ(label->text(), "FPS: 4\nMin: 4");
    Frames(30);
    EXPECT_EQ(label->text(), "FPS: 60\nMin: 4");
    // Together with the 30 frames above this is 62 frames, about 1.03 s, so the slow frame has
    // left the one-second window of the minimum.
    Frames(32);
    EXPECT_EQ(label->text(), "FPS: 60\nMin: 60") << "recovered a second after the slow frame";
}

TEST_F(FpsTest, PausedClockKeepsTheLastRate) {
    Frames(90);
    // At time scale 0 the game clock stands still, so there is no elapsed time to derive a rate
    // from and the text has to stay.
    engine::Time::SetTimeScale(0);
    Frames(5);
    EXPECT_EQ(label->text(), "FPS: 60\nMin: 60");
}

// Screenshots

class ScreenshotTest : public KovaTest {
  protected:
    void SetUp() override { engine::PlayerPrefs::Use(nullptr); }
    void TearDown() override { engine::PlayerPrefs::Use(nullptr); }
    engine::TraceCapture trace;
};

TEST_F(ScreenshotTest, KeyPressSavesNumberedShotsFromZero) {
    auto& shooter = engine::CreateGameObject("shooter").AddComponent<CaptureScreenShot>();
    shooter.fileName = "shots/pic";
    for (int i = 0; i < 2; ++i) {
        engine::Input::Feed({engine::InputEvent::Kind::KeyDown, {}, "insert"});
        Frames(1);
        // The release gets a frame of its own, so the next KeyDown counts as a new press.
        engine::Input::Feed({engine::InputEvent::Kind::KeyUp, {}, "insert"});
        Frames(1);
    }
    auto shots = trace.Of("screenshot");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]["file"], "shots/pic0.png");
    EXPECT_EQ(shots[1]["file"], "shots/pic1.png");
    // The stored count is the number of the next shot, so it is 2 after pic0 and pic1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KOVA_SCREEN_CAPTURE_COUNT"), 2);
}

TEST_F(ScreenshotTest, CounterSurvivesARestart) {
    engine::PlayerPrefs::SetInt("KOVA_SCREEN_CAPTURE_COUNT", 41);
    auto& shooter = engine::CreateGameObject("shooter").AddComponent<CaptureScreenShot>();
    shooter.fileName = "s";
    EXPECT_EQ(shooter.count(), 41);
    shooter.Capture();
    EXPECT_EQ(trace.Of("screenshot").at(0)["file"], "s41.png");
    EXPECT_EQ(shooter.count(), 42);
}

}  // namespace
}  // namespace KOVA::test
