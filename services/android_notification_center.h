#pragma once
// The phone's local notifications: channels, scheduling, status by id and cancelling.
// A notification counts as delivered (shown) once the device clock reaches its fire time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/datetime/date_time.h"

namespace Notifications {

enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

struct AndroidNotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
    std::vector<std::int64_t> vibrationPattern;
};

struct AndroidNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;
};

struct ScheduledNotification {
    int id;
    std::string channel;
    AndroidNotification notification;
};

class AndroidNotificationCenter {
  public:
    // Registering an id again replaces that channel.
    static void RegisterNotificationChannel(const AndroidNotificationChannel& channel);
    // The new notification's id, or -1 (with an error logged) for an unregistered channel.
    static int SendNotification(const AndroidNotification& notification,
                                const std::string& channelId);
    static NotificationStatus CheckScheduledNotificationStatus(int id);
    static void CancelNotification(int id);
    // Those already shown.
    static void CancelAllDisplayedNotifications();
    // Those not shown yet.
    static void CancelAllScheduledNotifications();
    static void CancelAllNotifications();

    // What is scheduled or shown, in the order sent; not traced.
    static std::vector<ScheduledNotification> Pending();
    static std::vector<AndroidNotificationChannel> Channels();
};

}  // namespace Notifications
