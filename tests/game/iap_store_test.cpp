// The daily gift: ready, countdown and claim, the reminder question and its notification.
#include "game/screens/iap_store.h"

#include <algorithm>
#include <set>

#include "game/screens/notification_manager.h"
#include "rewards_fixture.h"
#include "services/android_notification_center.h"

namespace rewards_test {
namespace {

using Notifications::AndroidNotificationCenter;

// Builds a time within one fixed month, so a test varies just the day and the clock. The result of
// FromParts is dereferenced unchecked, so the parts must form a real date and time.
engine::DateTime At(int hour, int minute, int second, int millisecond = 0, int day = 10) {
    return *engine::DateTime::FromParts(2026, 3, day, hour, minute, second, millisecond);
}

// Each test gets a fresh NotificationManager from the constructor, but no store until it calls
// Panel. That leaves room to set coins, stored answers or the next gift time first, which the
// store then finds when it opens.
class IAPStoreTest : public RewardsTest {
  protected:
    IAPStoreTest() {
        engine::GameObject& object = world.CreateGameObject("NotificationManager");
        reminders = &object.AddComponent<NotificationManager>();
    }
    // Instance is static and outlives the fixture, so it is cleared here; otherwise the next
    // test's manager would find this one still registered.
    ~IAPStoreTest() override { NotificationManager::Instance.Reset(); }

    // The store panel; the clock reads `now` at this moment.
    IAPStore& Panel(engine::DateTime now, int level) {
        director->currentLevel = level;
        // The game's clock is the start time plus the real time since startup, so the start is
        // moved back by what has already passed. With 5 seconds gone and a wanted time of 9:00:00,
        // the start becomes 8:59:55.
        game->startDateTime = now.AddSeconds(-engine::Time::realtimeSinceStartup());
        // The panel is made inactive and switched on at the end, so the store does not start
        // before its buttons, text and pop-up are wired.
        panel = &Ui("IAPPanel", nullptr, false);
        IAPStore& store = panel->AddComponent<IAPStore>();
        store.giftButton = &MakeButton("GiftButton", panel);
        store.giftButtonText = &MakeText("GiftText", &store.giftButton->gameObject());
        engine::GameObject& popUp = Ui("NotiPopUp", panel, false);
        popUp.transform().SetLocalScale({0, 0, 0});
        store.notiPopUp = &popUp;
        store.yesNotiButton = &MakeButton("Yes", &popUp);
        store.noNotiButton = &MakeButton("No", &popUp);
        panel->SetActive(true);
        return store;
    }
    std::string Sprite(IAPStore& store) {
        return store.giftButton->GetComponent<engine::Image>()->sprite();
    }
    engine::GameObject* panel = nullptr;
    NotificationManager* reminders = nullptr;
};

// Being ready and being claimable are separate: with no gift time stored the gift is ready on both
// levels, yet on level 1 the button stays grey and cannot be pressed.
TEST_F(IAPStoreTest, FirstStartGiftIsReadyButGreyOnLevelOne) {
    struct Case {
        int level;
        bool claimable;
        std::string sprite;
    };
    for (const Case& c : {Case{1, false, "button_gray"}, Case{2, true, "button_green"}}) {
        SCOPED_TRACE(c.level);
        IAPStore& store = Panel(At(9, 0, 0), c.level);
        EXPECT_TRUE(store.readyToReceived);
        EXPECT_EQ(store.giftButton->interactable(), c.claimable);
        EXPECT_EQ(Sprite(store), c.sprite);
        // The old panel has to go before the next case builds its own, since Panel overwrites the
        // pointer to it.
        world.DestroyImmediate(*panel);
    }
}

TEST_F(IAPStoreTest, ClaimAddsCoinsAndStartsADayLongCountdown) {
    // The coins are held in two places, so both start at 40 and both must reach 540 after the gift
    // of 500; the saved value must agree.
    game->totalCoin = 40;
    director->totalCoin = 40;
    IAPStore& store = Panel(At(10, 15, 30, 700), 2);
    Click(*store.giftButton);
    EXPECT_EQ(game->totalCoin, 540);
    EXPECT_EQ(director->totalCoin, 540);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 540);
    EXPECT_FALSE(store.giftButton->interactable());
    EXPECT_EQ(Sprite(store), "button_orange");
    // The next gift is due exactly one day after the claim, down to the 700 milliseconds.
    const engine::DateTime next = At(10, 15, 30, 700, 11);
    EXPECT_EQ(store.nextGiftTime, next);
    EXPECT_EQ(game->nextGiftTime, next);
    // The time is saved as the decimal text of its binary form; reading it back must give the same
    // moment without loss.
    const auto stored = engine::DateTime::FromBinary(
        std::stoll(engine::PlayerPrefs::GetString("daily_gift_timer")));
    ASSERT_TRUE(stored);
    EXPECT_EQ(*stored, next);
    EXPECT_EQ(events, std::vector<std::string>{"Free:Daily_Gift:Level_2"});
    RunFor(1);
    EXPECT_EQ(store.giftButtonText->text(), "23:59:59");
}

TEST_F(IAPStoreTest, CountdownEndsInAClaimableButtonEvenOnLevelOne) {
    // Set before the panel opens, so the store begins with a countdown of two seconds instead of a
    // ready gift.
    game->nextGiftTime = At(12, 0, 2);
    IAPStore& store = Panel(At(12, 0, 0), 1);
    EXPECT_FALSE(store.readyToReceived);
    // After two frames slightly less than two seconds remain, and the dropped fraction makes that
    // read as one.
    Frames(2);
    EXPECT_EQ(store.giftButtonText->text(), "00:00:01");
    // This runs past the end of the countdown. Unlike a first start on level 1, a finished
    // countdown makes the button green and claimable whatever the level.
    RunFor(2.1f);
    EXPECT_EQ(store.giftButtonText->text(), "CLAIM");
    EXPECT_TRUE(store.giftButton->interactable());
    EXPECT_EQ(Sprite(store), "button_green");
    EXPECT_EQ(store.giftButtonText->color(), store.greenColor);
}

TEST_F(IAPStoreTest, RemainingTimeOfADayOrMoreShowsTheDays) {
    // From 11:00:00.500 on day 11 to 12:00:00 on day 12 is 1 day and 00:59:59.5, shown as
    // 1.00:59:59. The check takes the first ten characters, so it does not depend on what follows
    // them.
    game->nextGiftTime = At(12, 0, 0, 0, 12);
    IAPStore& store = Panel(At(11, 0, 0, 500, 11), 3);
    Frames(1);
    EXPECT_EQ(store.giftButtonText->text().substr(0, 10), "1.00:59:59");
    // Milliseconds are cut off, not rounded: 61.999 seconds becomes 61, not 62.
    EXPECT_EQ(IAPStore::StripMilliseconds(engine::TimeSpan::FromMilliseconds(61'999)),
              engine::TimeSpan::FromSeconds(61));
}

TEST_F(IAPStoreTest, ReminderQuestionAnsweredYesSchedulesOneReminder) {
    IAPStore& store = Panel(At(10, 0, 0), 4);
    Click(*store.giftButton);
    // The question comes up with a delay: still hidden 0.9 seconds after the claim, open by 1.2.
    RunFor(0.9f);
    EXPECT_FALSE(store.notiPopUp->activeSelf());
    RunFor(0.3f);
    EXPECT_TRUE(store.notiPopUp->activeSelf());
    Click(*store.yesNotiButton);
    EXPECT_FALSE(store.notiPopUp->activeSelf());
    // The answer is stored as 1 for yes and, in the next test, 2 for no.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("notific"), 1);
    EXPECT_EQ(events.back(), "Click:Daily_Gift_Notification:Level_4");
    auto pending = AndroidNotificationCenter::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "default_channel");
    // The reminder fires when the next gift falls due, one day after the claim at 10:00.
    EXPECT_EQ(pending[0].notification.fireTime, At(10, 0, 0, 0, 11));
    EXPECT_EQ(pending[0].notification.smallIcon, "icon_0");
    EXPECT_EQ(pending[0].notification.largeIcon, "icon_1");
    auto channels = AndroidNotificationCenter::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].description, "Reminder Notifications");
    EXPECT_EQ(channels[0].importance, Notifications::Importance::High);
}

TEST_F(IAPStoreTest, AnsweredNoIsNeverAskedAgainAndSchedulesNothing) {
    IAPStore& store = Panel(At(10, 0, 0), 4);
    Click(*store.giftButton);
    RunFor(1.2f);
    Click(*store.noNotiButton);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("notific"), 2);
    world.DestroyImmediate(*panel);
    game->startDateTime = game->startDateTime.AddDays(2);
    // Day 12 lies beyond the next gift time of day 11, so the gift is ready again and the click
    // below is a real claim, one that would raise the question if no answer were stored.
    IAPStore& later = Panel(At(10, 0, 0, 0, 12), 5);
    Click(*later.giftButton);
    // Waits longer than the 1.2 seconds in which the pop-up opened before, so a closed pop-up here
    // means the question was skipped and not merely late.
    RunFor(1.5f);
    EXPECT_FALSE(later.notiPopUp->activeSelf());
    EXPECT_TRUE(AndroidNotificationCenter::Pending().empty());
}

TEST_F(IAPStoreTest, TwoClaimsOnDifferentDaysLeaveOneReminderAtTheLaterTime) {
    // Stored as if the question had been answered yes earlier, so both claims schedule a reminder
    // without asking.
    engine::PlayerPrefs::SetInt("notific", 1);
    IAPStore& store = Panel(At(8, 0, 0), 6);
    Click(*store.giftButton);
    // A day and a minute later, in a new scene.
    world.DestroyImmediate(*panel);
    // The first claim at 8:00 made the next gift due at 8:00 on day 11; at 8:01 it is ready.
    IAPStore& later = Panel(At(8, 1, 0, 0, 11), 7);
    EXPECT_TRUE(later.readyToReceived);
    Click(*later.giftButton);
    auto pending = AndroidNotificationCenter::Pending();
    // The second claim must replace the first reminder, so one is left, due a day after the second
    // claim at 8:01.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.fireTime, At(8, 1, 0, 0, 12));
}

TEST_F(IAPStoreTest, ReminderTextsComeFromTheTable) {
    const std::vector<std::pair<std::string, std::string>> table{
        {"FREE Gift Delivered!", "Your free gift is ready! Check it out in game."},
        {"It's Time to Ballet!", "Use your free coins to dress up and ballet!"},
        {"Free Delivery! Free Delivery!!",
         "Get ready to ballet because your free coins is ready!"}};
    std::set<std::string> seen;
    // The text is picked at random, so many draws are needed to see all three. If the picks are
    // even, the chance that 60 draws miss one of them is below one in a billion.
    for (int i = 0; i < 60; ++i) {
        reminders->GetMessage();
        // Title and message are looked up as a pair, so a title joined to another entry's message
        // fails.
        auto pick =
            std::find(table.begin(), table.end(), std::pair{reminders->title, reminders->message});
        ASSERT_NE(pick, table.end()) << reminders->title;
        seen.insert(reminders->title);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(IAPStoreTest, ASecondNotificationManagerGoesAway) {
    // The Ref turns false once its object is destroyed, which is how the test sees after one frame
    // that the newcomer is gone while Instance still points to the first manager.
    engine::Ref<engine::GameObject> second(world.CreateGameObject("Second"));
    second->AddComponent<NotificationManager>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(NotificationManager::Instance.get(), reminders);
}

}  // namespace
}  // namespace rewards_test
