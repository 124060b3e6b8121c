/*
 * Works the start screen through its buttons and checks what it passes on to the director, the
 * shop, the rewarded video and the consent kit. PlayLevel builds the scene and the tests look the
 * screen up in it, so after a restart it has to be found again. Service settings must be in place
 * before PlayLevel, and TearDown puts the defaults back so that one test's settings do not reach
 * the next. Animations are checked by reading the scale after fixed amounts of time.
 */
#include "game/screens/level_start.h"

#include "game/shop/shop_manager.h"
#include "screens_fixture.h"
#include "services/max_sdk.h"
#include "services/service_settings.h"

namespace screens_test {
namespace {

class LevelStartTest : public ScreensTest {
  protected:
    void SetUp() override {
        // The kit stays silent unless a test says otherwise.
        services::Settings settings;
        settings.kit.readyAfter.reset();
        services::SetSettings(settings);
        // Index 6 is level 7, the number expected in the start report and in the video's event
        // text.
        PlayLevel(6);
        screen = world.FindObjectOfType<LevelStart>();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { services::SetSettings({}); }

    // The offer comes and goes by scaling, so 0 means hidden and 1 means fully shown.
    float Scale(const engine::Ref<engine::Button>& button) const {
        return button->transform().localScale().x;
    }

    LevelStart* screen = nullptr;
};

TEST_F(LevelStartTest, TheGoButtonAndTheTouchAreaStartTheRunOnce) {
    for (const char* first : {"GoButton", "StartButton"}) {
        SCOPED_TRACE(first);
        // Each pass needs a fresh screen, because a start uses up the old one.
        director->RestartLevel();
        NextScene();
        screen = world.FindObjectOfType<LevelStart>();
        // Entries from the restart are dropped, so the exact match at the end of the pass counts
        // this start alone.
        calls.clear();
        EXPECT_FALSE(director->gameStarted);
        ASSERT_TRUE(Click(first));
        EXPECT_TRUE(director->gameStarted);
        EXPECT_FALSE(screen->startPanel->activeSelf());
        // The screen is gone: neither way starts the run a second time.
        EXPECT_FALSE(Click("GoButton"));
        EXPECT_FALSE(Click("StartButton"));
        EXPECT_THAT(calls, ElementsAre("started:7"));
    }
}

TEST_F(LevelStartTest, APressOnAButtonOfTheScreenIsNotAStart) {
    // A real press at the shop button: the button is above the touch area.
    auto rect = engine::RectTransform::Of(screen->skinButton->gameObject())->ScreenRect();
    engine::Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
    // The press goes in as raw input, with down and up on separate frames, so the screen itself
    // has to decide which element lies on top. If the touch area took it, the run would start.
    engine::Input::Feed({engine::InputEvent::Kind::PointerDown, centre, ""});
    Frames(1);
    engine::Input::Feed({engine::InputEvent::Kind::PointerUp, centre, ""});
    Frames(1);
    EXPECT_FALSE(director->gameStarted);
    EXPECT_TRUE(director->shopPanel->activeSelf());
}

TEST_F(LevelStartTest, TheTutuOfferPopsInAQuarterSecondAfterTheScreen) {
    // A restart gives a known moment to measure the times below from.
    director->RestartLevel();
    Frames(1);  // the new scene is built at the end of this frame
    screen = world.FindObjectOfType<LevelStart>();
    RunFor(0.2);
    // Nothing shows at 0.2 s and the offer is at full size by 0.4 s, so the quarter-second wait
    // and the growth both have to fit in between.
    EXPECT_EQ(Scale(screen->tutuEnlargeButton), 0);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(Scale(screen->tutuEnlargeButton), 1);
}

TEST_F(LevelStartTest, AGrantedVideoGivesTheLargestTutuOnce) {
    RunFor(0.4);
    ASSERT_TRUE(Click("TutuEnlargeButton"));
    int before = player->currentTutu;
    // A dancer already at size 5 would make the reward invisible to this test.
    ASSERT_LT(before, 5);
    EXPECT_EQ(player->currentTutu, before) << "nothing before the reward";
    Grant();
    EXPECT_EQ(player->currentTutu, 5);
    // The video's event, which carries the level, comes before the one for the reward itself.
    EXPECT_THAT(Designs(), ElementsAre("RV:Tutu_Enlarge:Level_7", "Tutu_Enlarge"));
    // Once used, the offer shrinks away and takes no more clicks, so a single video has been asked
    // for.
    RunFor(0.3);
    EXPECT_EQ(Scale(screen->tutuEnlargeButton), 0);
    EXPECT_FALSE(Click("TutuEnlargeButton"));
    EXPECT_EQ(Asked(), 1);
}

TEST_F(LevelStartTest, ARefusedOrFailedVideoLeavesTheOfferInPlace) {
    RunFor(0.4);
    int before = player->currentTutu;
    ASSERT_TRUE(Click("TutuEnlargeButton"));
    Refuse();
    // This click shows that the offer survived the refusal, before a failure to show is tried on
    // it as well.
    ASSERT_TRUE(Click("TutuEnlargeButton"));
    ASSERT_NO_FATAL_FAILURE(FailToShow());
    RunFor(0.3);
    EXPECT_EQ(player->currentTutu, before);
    EXPECT_TRUE(Designs().empty());
    EXPECT_FLOAT_EQ(Scale(screen->tutuEnlargeButton), 1);
    EXPECT_TRUE(Click("TutuEnlargeButton"));
}

TEST_F(LevelStartTest, ShopButtonsOpenTheShopOnTheirTab) {
    const std::pair<const char*, int> cases[] = {
        {"SkinButton", 0}, {"ShopButton", 1}, {"DressButton", 2}, {"TutuButton", 3}};
    for (const auto& [button, tab] : cases) {
        SCOPED_TRACE(button);
        director->shopPanel->SetActive(false);
        // No tab has the number -1, so a match below can come only from the click. Hiding the
        // panel first does the same for the opening.
        ShopManager::Instance->currentShop = -1;
        ASSERT_TRUE(Click(button));
        EXPECT_EQ(ShopManager::Instance->currentShop, tab);
        EXPECT_TRUE(director->shopPanel->activeSelf());
    }
}

TEST_F(LevelStartTest, TheStorePanelOpensAndCloses) {
    ASSERT_TRUE(Click("IAPButton"));
    EXPECT_TRUE(director->IAPPanel->activeSelf());
    ASSERT_TRUE(Click("CancelIAPButton"));
    EXPECT_FALSE(director->IAPPanel->activeSelf());
}

TEST_F(LevelStartTest, TheSettingsPanelGrowsFromNothingEachTime) {
    engine::Transform& panel = screen->settingsPanel->transform();
    // The second opening proves that closing puts the scale back to 0. Without that the panel
    // would reappear at full size.
    for (int opening = 0; opening < 2; ++opening) {
        screen->SettingsButton();
        EXPECT_TRUE(screen->settingsPanel->activeSelf());
        // One frame in, the panel must be partly grown; 0.12 s later it is done.
        Frames(1);
        EXPECT_GT(panel.localScale().x, 0);
        EXPECT_LT(panel.localScale().x, 1);
        RunFor(0.12);
        EXPECT_FLOAT_EQ(panel.localScale().x, 1);
        ASSERT_TRUE(Click("CancelSettingsButton"));
        EXPECT_FALSE(screen->settingsPanel->activeSelf());
        EXPECT_EQ(panel.localScale().x, 0);
    }
    // Closed halfway through its growth, it stays closed and small.
    screen->SettingsButton();
    Frames(2);
    screen->CancelSettings();
    // This is longer than the growth takes, so a growth left running after the close would show up
    // as a scale above 0.
    RunFor(0.2);
    EXPECT_EQ(panel.localScale().x, 0);
}

TEST_F(LevelStartTest, TheConsentButtonOpensTheKitsScreenAndClosesThePanel) {
    screen->SettingsButton();
    // Lets the panel finish growing before its button is clicked.
    RunFor(0.12);
    ASSERT_TRUE(Click("GDPRButton"));
    EXPECT_EQ(trace.Of("kit.consent").size(), 1u);
    EXPECT_FALSE(screen->settingsPanel->activeSelf());
}

// The settingsShown field tells whether the settings button is visible once the status is known:
// yes for NotSet and Applies, no for DoesNotApply and Unknown.
struct ConsentCase {
    VeskKit::UserStatus status;
    const char* name;
    bool settingsShown;
};

class ConsentTest : public ScreensTest, public ::testing::WithParamInterface<ConsentCase> {
  protected:
    void TearDown() override { services::SetSettings({}); }
};

TEST_P(ConsentTest, TheStatusIsWrittenOnceTheAdNetworkIsUp) {
    services::Settings settings;
    settings.kit.consent = GetParam().status;
    // The delay leaves time to look at the screen before the ad network is up.
    settings.kit.readyAfter = 0.5;
    services::SetSettings(settings);
    PlayLevel();
    auto* screen = world.FindObjectOfType<LevelStart>();
    ASSERT_NE(screen, nullptr);
    // A marker that tells an untouched label from one the screen has written.
    screen->GDPRStatus->SetText("scene text");
    // Until the ad network starts, the scene's state stays.
    ASSERT_FALSE(MaxSdk::IsInitialized());
    Frames(1);
    EXPECT_EQ(screen->GDPRStatus->text(), "scene text");
    EXPECT_FALSE(screen->GDPRPanelShown);
    ASSERT_TRUE(RunUntil([] { return MaxSdk::IsInitialized(); }, 2));
    // One more frame lets the screen notice that the network has started.
    Frames(1);
    EXPECT_TRUE(screen->GDPRPanelShown);
    EXPECT_EQ(screen->GDPRStatus->text(), GetParam().name);
    EXPECT_EQ(screen->settingsButton->gameObject().activeSelf(), GetParam().settingsShown);
    // Checked once: a button hidden later stays hidden.
    screen->settingsButton->gameObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(screen->settingsButton->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, ConsentTest,
    ::testing::Values(ConsentCase{VeskKit::UserStatus::NotSet, "NotSet", true},
                      ConsentCase{VeskKit::UserStatus::Applies, "Applies", true},
                      ConsentCase{VeskKit::UserStatus::DoesNotApply, "DoesNotApply", false},
                      ConsentCase{VeskKit::UserStatus::Unknown, "Unknown", false}));

}  // namespace
}  // namespace screens_test
