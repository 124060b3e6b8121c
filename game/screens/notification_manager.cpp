/*
 * Keeps one instance alive across scenes and hands reminders with a randomly picked text to the
 * phone through optional service hooks. SendNotification calls GetMessage first, because that
 * fills the title and message it then schedules.
 */
#include "game/screens/notification_manager.h"

#include <array>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/run/run_services.h"

engine::Ref<NotificationManager> NotificationManager::Instance;

namespace {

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
        // A copy arriving with a later scene removes itself, leaving the first in charge.
        engine::Destroy(gameObject());
    }
    if (auto& clear = RunServices::Get().clearShownReminders) clear();
}

void NotificationManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving instance.
    if (Instance.get() == this) Instance.Reset();
}

void NotificationManager::SendNotification(engine::DateTime _time) {
    auto& services = RunServices::Get();
    if (services.clearShownReminders) services.clearShownReminders();
    GetMessage();
    if (services.scheduleReminder) services.scheduleReminder({title, message, _time});
}

void NotificationManager::CancelNotifications() {
    if (auto& cancel = RunServices::Get().cancelReminders) cancel();
}

void NotificationManager::GetMessage() {
    // The 3 matches the number of entries in kTexts, so adding a text means changing both.
    const auto& pick = kTexts[static_cast<std::size_t>(engine::Random::Range(0, 3))];
    title = pick.first;
    message = pick.second;
}
