/*
 * Connects part of the shared RunServices to the SDK layer. ConnectStandInServices assigns the
 * entries, and each forwards to the SDK only when the game calls it. Entries not assigned here
 * keep their value, and a later RunServices::Reset drops these connections.
 */
#include "game/run/stand_in_services.h"

#include "game/run/run_services.h"
#include "sdk/ab_manager.h"
#include "services/android_notification_center.h"
#include "services/max_sdk.h"
#include "services/vesk_gdpr.h"

namespace {

constexpr const char* kChannel = "default_channel";

// The channel is registered before sending because Android 8 and later show no notification
// without one.
void ScheduleReminder(const RunServices::Reminder& reminder) {
    using Notifications::AndroidNotificationCenter;
    Notifications::AndroidNotificationChannel channel;
    channel.id = kChannel;
    channel.name = "Default Channel";
    channel.description = "Reminder Notifications";
    channel.importance = Notifications::Importance::High;
    channel.lockScreenVisibility = static_cast<Notifications::LockScreenVisibility>(0);
    AndroidNotificationCenter::RegisterNotificationChannel(channel);

    Notifications::AndroidNotification notification;
    notification.title = reminder.title;
    notification.text = reminder.text;
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    notification.fireTime = reminder.fireTime;
    const int id = AndroidNotificationCenter::SendNotification(notification, kChannel);
    // An earlier reminder may still be pending: clear everything and keep only this one.
    if (AndroidNotificationCenter::CheckScheduledNotificationStatus(id) ==
        Notifications::NotificationStatus::Scheduled) {
        // This also cancels the reminder just sent, so it is sent a second time. If its status is
        // not Scheduled, nothing is cancelled.
        AndroidNotificationCenter::CancelAllNotifications();
        AndroidNotificationCenter::SendNotification(notification, kChannel);
    }
}

}  // namespace

void ConnectStandInServices() {
    auto& run = RunServices::Get();
    run.abValue = [](const std::string& key) { return ABManager::GetValueInt(key); };
    run.consent = []() -> std::optional<RunServices::Consent> {
        // An empty result tells the caller that consent is not known yet, as opposed to not
        // applying.
        if (!MaxSdk::IsInitialized()) return std::nullopt;
        VeskKit::UserStatus status = VeskKit::VeskGDPR::Status();
        // Relies on the numeric order of UserStatus: Applies and any value below it set the flag,
        // so reordering the enum changes the result.
        return RunServices::Consent{
            std::string(VeskKit::UserStatusName(status)),
            static_cast<int>(status) <= static_cast<int>(VeskKit::UserStatus::Applies)};
    };
    run.showConsentForm = [] { VeskKit::VeskGDPR::Show(); };
    run.scheduleReminder = ScheduleReminder;
    run.clearShownReminders = [] {
        Notifications::AndroidNotificationCenter::CancelAllDisplayedNotifications();
    };
    run.cancelReminders = [] {
        Notifications::AndroidNotificationCenter::CancelAllNotifications();
    };
}
