// The phone's local notifications: channels, scheduling, status by id, cancelling.
#include "services/android_notification_center.h"

#include "engine/datetime/date_time.h"
#include "services_fixture.h"

namespace services::test {
namespace {

using namespace Notifications;

// Replaces the clock with the now member, so a test moves time by assigning to it. The channel is
// registered in the constructor, which makes its record the first notify entry of every test.
class NotificationsTest : public ServicesTest {
  protected:
    NotificationsTest() {
        // The provider reads now through this. That is already valid here, because members are
        // initialized before the constructor body runs, so the clock starts at 08:00.
        engine::DateTime::SetNowProvider([this] { return now; });
        AndroidNotificationChannel channel;
        channel.id = "default_channel";
        channel.name = "Default Channel";
        channel.description = "Reminder Notifications";
        channel.importance = Importance::High;
        AndroidNotificationCenter::RegisterNotificationChannel(channel);
    }
    // The provider holds a pointer to this fixture and must be removed before the fixture goes
    // away.
    ~NotificationsTest() override { engine::DateTime::SetNowProvider(nullptr); }

    // FromParts returns something that may be empty, and it is dereferenced unchecked, so hour
    // must stay within 0 to 23.
    static engine::DateTime At(int hour) {
        return *engine::DateTime::FromParts(2024, 3, 10, hour, 0, 0, 0,
                                            engine::DateTimeKind::Local);
    }
    // Returns the notification's id. An hour before the clock's 8 makes a notification that
    // already counts as shown.
    int Send(const std::string& title, int hour) {
        AndroidNotification notification;
        notification.title = title;
        notification.text = title + " text";
        notification.smallIcon = "icon_0";
        notification.largeIcon = "icon_1";
        notification.fireTime = At(hour);
        return AndroidNotificationCenter::SendNotification(notification, "default_channel");
    }

    engine::DateTime now = At(8);
};

TEST_F(NotificationsTest, ScheduledUntilItsTimeThenDelivered) {
    int id = Send("FREE Gift Delivered!", 10);
    EXPECT_GT(id, 0);
    EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(id),
              NotificationStatus::Scheduled);
    // Exactly the fire time, which pins the boundary: a notification is delivered at its time, not
    // just after it. Status follows the clock, with no other call needed in between.
    now = At(10);
    EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(id),
              NotificationStatus::Delivered);
    // An id that was never issued.
    EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(id + 100),
              NotificationStatus::Unknown);
}

// Ids start at 1 in a fresh fixture, High is recorded as the number 4, and the icons set by Send
// do not appear in the schedule record.
TEST_F(NotificationsTest, ChannelAndScheduleAreTraced) {
    Send("It's Time to Ballet!", 9);
    EXPECT_EQ(Records("notify").front(), (nlohmann::json{{"op", "channel"},
                                                         {"id", "default_channel"},
                                                         {"name", "Default Channel"},
                                                         {"description", "Reminder Notifications"},
                                                         {"importance", 4}}));
    EXPECT_EQ(Last("notify"), (nlohmann::json{{"op", "schedule"},
                                              {"id", 1},
                                              {"channel", "default_channel"},
                                              {"title", "It's Time to Ballet!"},
                                              {"text", "It's Time to Ballet! text"},
                                              {"time", "2024-03-10 09:00:00"}}));
}

// With the clock at 8, the notification for 7 is already shown while those for 12 and 20 still
// wait. Each cancel call removes one of them, and a cancelled id then reads as Unknown, just like
// one never issued.
TEST_F(NotificationsTest, CancellingByIdShownOrAll) {
    int shown = Send("shown", 7);
    int pending = Send("pending", 12);
    int later = Send("later", 20);
    AndroidNotificationCenter::CancelAllDisplayedNotifications();
    EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(shown),
              NotificationStatus::Unknown);
    EXPECT_EQ(AndroidNotificationCenter::Pending().size(), 2u);
    AndroidNotificationCenter::CancelNotification(pending);
    EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(pending),
              NotificationStatus::Unknown);
    EXPECT_EQ(AndroidNotificationCenter::CheckScheduledNotificationStatus(later),
              NotificationStatus::Scheduled);
    AndroidNotificationCenter::CancelAllNotifications();
    EXPECT_TRUE(AndroidNotificationCenter::Pending().empty());
    auto records = Records("notify");
    // The last three records match the three cancel calls in order, so status and Pending queries
    // must not add notify records. Both counts are 1: one shown notification, then only the one
    // for 20 left.
    EXPECT_EQ(records[records.size() - 3],
              (nlohmann::json{{"op", "cancelDisplayed"}, {"count", 1}}));
    EXPECT_EQ(records[records.size() - 2], (nlohmann::json{{"op", "cancel"}, {"id", pending}}));
    EXPECT_EQ(records.back(), (nlohmann::json{{"op", "cancelAll"}, {"count", 1}}));
}

TEST_F(NotificationsTest, CancelScheduledKeepsTheShownOnes) {
    int shown = Send("shown", 7);
    Send("pending", 12);
    AndroidNotificationCenter::CancelAllScheduledNotifications();
    // Pending also lists notifications already shown until they are cancelled, so the one for 7 is
    // what remains.
    ASSERT_EQ(AndroidNotificationCenter::Pending().size(), 1u);
    EXPECT_EQ(AndroidNotificationCenter::Pending()[0].id, shown);
}

TEST_F(NotificationsTest, UnregisteredChannelSchedulesNothing) {
    AndroidNotification notification;
    notification.title = "lost";
    // Refusal is reported by -1, which cannot be mistaken for an id because those are positive.
    // The attempt still leaves a trace record with an error field and an error line naming the
    // channel.
    EXPECT_EQ(AndroidNotificationCenter::SendNotification(notification, "other_channel"), -1);
    EXPECT_TRUE(AndroidNotificationCenter::Pending().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "other_channel"));
    EXPECT_EQ(Last("notify")["error"], "channel not registered");
}

}  // namespace
}  // namespace services::test
