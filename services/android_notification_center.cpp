/*
 * Keeps the current world's notification channels and notifications in lists and traces every
 * change to them. SendNotification needs a channel registered beforehand and returns the id that
 * the status and cancel calls take. Whether an entry is shown is never stored: it is worked out
 * from the fire time and the device clock on each query. A shown entry therefore stays in the list
 * until something cancels it.
 */
#include "services/android_notification_center.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "services/notification_state.h"
#include "services/world_state.h"

namespace Notifications {
namespace {

services::NotificationState& State() {
    return services::detail::Current<services::NotificationState>();
}

// The boundary counts as shown: an entry due at 10:00:00 is still scheduled at 09:59:59 and shown
// from 10:00:00 on. If the device clock is set back, it reads as scheduled again.
bool Shown(const ScheduledNotification& entry) {
    return entry.notification.fireTime <= engine::DateTime::Now();
}

// Removes the matching notifications and traces how many went.
template <class Match>
void CancelWhere(const char* op, Match match) {
    // std::erase_if returns the number of removed entries, so a call that matches nothing is still
    // traced, with a count of 0.
    auto removed = std::erase_if(State().notifications, match);
    engine::Trace::Emit("notify", {{"op", op}, {"count", removed}});
}

}  // namespace

// Ids are unique in the list because a known one is overwritten in place, keeping its position.
// Notifications already sent refer to the channel by id and are not touched.
void AndroidNotificationCenter::RegisterNotificationChannel(
    const AndroidNotificationChannel& channel) {
    auto& channels = State().channels;
    auto it = std::find_if(channels.begin(), channels.end(),
                           [&](const auto& known) { return known.id == channel.id; });
    if (it != channels.end())
        *it = channel;
    else
        channels.push_back(channel);
    engine::Trace::Emit("notify", {{"op", "channel"},
                                   {"id", channel.id},
                                   {"name", channel.name},
                                   {"description", channel.description},
                                   {"importance", static_cast<int>(channel.importance)}});
}

int AndroidNotificationCenter::SendNotification(const AndroidNotification& notification,
                                                const std::string& channelId) {
    auto& state = State();
    // Filled in before the channel check so that a refused notification is traced with the same
    // details as an accepted one.
    engine::TraceRecord fields{{"op", "schedule"},
                               {"channel", channelId},
                               {"title", notification.title},
                               {"text", notification.text},
                               {"time", notification.fireTime.ToString()}};
    bool known = std::any_of(state.channels.begin(), state.channels.end(),
                             [&](const auto& channel) { return channel.id == channelId; });
    if (!known) {
        engine::Log::Error("Notifications: channel \"" + channelId +
                           "\" is not registered; the notification \"" + notification.title +
                           "\" was not scheduled");
        fields["id"] = -1;
        fields["error"] = "channel not registered";
        engine::Trace::Emit("notify", std::move(fields));
        // Returned before nextId advances, so a refusal uses up no id: if the next id was 5, the
        // next accepted notification still gets 5.
        return -1;
    }
    int id = state.nextId++;
    // The fire time is not checked; one already in the past is accepted and reads as Delivered
    // straight away.
    state.notifications.push_back({id, channelId, notification});
    fields["id"] = id;
    engine::Trace::Emit("notify", std::move(fields));
    return id;
}

// Unknown covers ids never given out, the -1 of a refused send and entries that have been
// cancelled.
NotificationStatus AndroidNotificationCenter::CheckScheduledNotificationStatus(int id) {
    for (const auto& entry : State().notifications)
        if (entry.id == id)
            return Shown(entry) ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
    return NotificationStatus::Unknown;
}

// Removes the entry whether scheduled or shown. An id that is not in the list changes nothing, yet
// the cancel is still traced.
void AndroidNotificationCenter::CancelNotification(int id) {
    std::erase_if(State().notifications, [id](const auto& entry) { return entry.id == id; });
    engine::Trace::Emit("notify", {{"op", "cancel"}, {"id", id}});
}

void AndroidNotificationCenter::CancelAllDisplayedNotifications() {
    CancelWhere("cancelDisplayed", Shown);
}

// The exact opposite of the displayed test, so at a given moment each entry falls to one of the
// two calls and never to both.
void AndroidNotificationCenter::CancelAllScheduledNotifications() {
    CancelWhere("cancelScheduled", [](const auto& entry) { return !Shown(entry); });
}

void AndroidNotificationCenter::CancelAllNotifications() {
    CancelWhere("cancelAll", [](const auto&) { return true; });
}

// Returns a copy, so changing the result does not alter what is scheduled.
std::vector<ScheduledNotification> AndroidNotificationCenter::Pending() {
    return State().notifications;
}

std::vector<AndroidNotificationChannel> AndroidNotificationCenter::Channels() {
    return State().channels;
}

}  // namespace Notifications
