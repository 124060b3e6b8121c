#pragma once
// Keeps one pending phone reminder, at the next daily-gift time; lives for the whole run.
#include <string>

#include "engine/core/component.h"
#include "engine/datetime/date_time.h"

class NotificationManager : public engine::Behaviour<NotificationManager> {
  public:
    std::string title;
    std::string message;

    static engine::Ref<NotificationManager> Instance;

    // Replaces any pending reminder with one at `_time`.
    void SendNotification(engine::DateTime _time);
    void CancelNotifications();
    void GetMessage();

    void Awake() override;
    void OnDestroy() override;
};
