#include "game/screens/notification_manager.h"

#include <array>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "services/android_notification_center.h"

using Notifications::AndroidNotificationCenter;

engine::Ref<NotificationManager> NotificationManager::Instance;

namespace {

constexpr const char* kChannel = "default_channel";

const std::array<std::pair<const char*, const char*>, 3> kTexts{{
    {"FREE Gift Delivered!", "Your free gift is ready! Check it out in game."},
    {"It's Time to Ballet!", "Use your free coins to dress up and ballet!"},
    {"Free Delivery! Free Delivery!!", "Get ready to ballet because your free coins is ready!"},
}};

}  // namespace

void NotificationManager::Awake() {
    if (!Instance) {
        Instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (Instance.get() != this) {
        engine::Destroy(gameObject());
    }
    AndroidNotificationCenter::CancelAllDisplayedNotifications();
}

void NotificationManager::OnDestroy() {
    if (Instance.get() == this) Instance.Reset();
}

void NotificationManager::SendNotification(engine::DateTime _time) {
    AndroidNotificationCenter::CancelAllDisplayedNotifications();
    GetMessage();
    Notifications::AndroidNotificationChannel channel;
    channel.id = kChannel;
    channel.name = "Default Channel";
    channel.description = "Reminder Notifications";
    channel.importance = Notifications::Importance::High;
    channel.lockScreenVisibility = static_cast<Notifications::LockScreenVisibility>(0);
    AndroidNotificationCenter::RegisterNotificationChannel(channel);

    Notifications::AndroidNotification notification;
    notification.title = title;
    notification.text = message;
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    notification.fireTime = _time;
    const int id = AndroidNotificationCenter::SendNotification(notification, kChannel);
    // An earlier reminder may still be pending: clear everything and keep only this one.
    if (AndroidNotificationCenter::CheckScheduledNotificationStatus(id) ==
        Notifications::NotificationStatus::Scheduled) {
        AndroidNotificationCenter::CancelAllNotifications();
        AndroidNotificationCenter::SendNotification(notification, kChannel);
    }
}

void NotificationManager::CancelNotifications() {
    AndroidNotificationCenter::CancelAllNotifications();
}

void NotificationManager::GetMessage() {
    const auto& pick = kTexts[static_cast<std::size_t>(engine::Random::Range(0, 3))];
    title = pick.first;
    message = pick.second;
}
