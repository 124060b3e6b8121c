/*
 * Keeps the channels, the notifications and the next id as plain data; a reset assigns a fresh
 * object, which empties both lists and restarts the ids at 1.
 */
#pragma once
// The phone's notifications in one world.
#include <vector>

#include "engine/core/world.h"
#include "services/android_notification_center.h"

namespace services {

class NotificationState final : public engine::WorldService {
  public:
    NotificationState() = default;
    explicit NotificationState(engine::World&) {}
    void Reset() { *this = NotificationState(); }

    std::vector<Notifications::AndroidNotificationChannel> channels;
    std::vector<Notifications::ScheduledNotification> notifications;
    int nextId = 1;
};

}  // namespace services
