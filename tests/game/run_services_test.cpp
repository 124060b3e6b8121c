// The game reaches the outside services only through its run services: with them cleared
// the screens ask nothing of the stand-ins, and with them pointed elsewhere they follow.
#include "game/run/run_services.h"

#include "game/screens/level_start.h"
#include "game/screens/notification_manager.h"
#include "screens_fixture.h"
#include "services/android_notification_center.h"

namespace screens_test {
namespace {

using Notifications::AndroidNotificationCenter;

class RunServicesTest : public ScreensTest {};

TEST_F(RunServicesTest, RemindersGoWhereTheRunServicesSay) {
    // The pending list is static and could hold entries from before this test, which would spoil
    // the emptiness checks below.
    AndroidNotificationCenter::CancelAllNotifications();
    engine::GameObject& object = world.CreateGameObject("NotificationManager");
    auto& reminders = object.AddComponent<NotificationManager>();
    std::vector<RunServices::Reminder> scheduled;
    RunServices::Get().scheduleReminder = [&](const RunServices::Reminder& reminder) {
        scheduled.push_back(reminder);
    };
    engine::DateTime at = *engine::DateTime::FromParts(2026, 3, 10, 9, 0, 0, 0);
    reminders.SendNotification(at);
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].fireTime, at);
    EXPECT_FALSE(scheduled[0].title.empty());
    EXPECT_TRUE(AndroidNotificationCenter::Pending().empty()) << "the stand-in was not asked";

    // With no hooks connected, sending and cancelling must both be harmless and must not fall back
    // to the notification centre.
    RunServices::Reset();
    reminders.SendNotification(at);
    reminders.CancelNotifications();
    EXPECT_TRUE(AndroidNotificationCenter::Pending().empty());
    // This instance is static and the fixture's destructor does not clear it, so the test does so
    // itself.
    NotificationManager::Instance.Reset();
}

TEST_F(RunServicesTest, TheConsentShownIsTheOneTheRunServicesGive) {
    // Installed before PlayLevel so that the answer is already in place when the start screen
    // comes up.
    RunServices::Get().consent = [] {
        return std::optional<RunServices::Consent>({"Granted elsewhere", true});
    };
    PlayLevel();
    auto* screen = world.FindObjectOfType<LevelStart>();
    ASSERT_NE(screen, nullptr);
    Frames(2);
    EXPECT_TRUE(screen->GDPRPanelShown);
    EXPECT_EQ(screen->GDPRStatus->text(), "Granted elsewhere");
    EXPECT_TRUE(screen->settingsButton->gameObject().activeSelf()) << "the consent rules apply";
}

}  // namespace
}  // namespace screens_test
