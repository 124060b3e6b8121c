/*
 * Decides from a record's `ev` which SDK it counts for and which timeline lanes show it, and picks
 * the name it is counted under. One table, kRoutes, answers both the SDK and the lane question;
 * LanesOf handles kit events and whole-screen `ui` records before consulting it. The SDK and lane
 * views returned point at string constants, so they stay valid after the record is gone.
 */
#include "report/trace_lanes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace report {
namespace {

constexpr std::string_view kKit = "VeskKit";
constexpr std::string_view kGeneral = "Kit general stream";
constexpr std::string_view kUserAcquisition = "Kit UA stream";
constexpr std::string_view kScreens = "Screens";
constexpr std::string_view kOther = "Other";

// substr stops at the end of a shorter text, so "ga" against "ga." compares unequal without
// reading too far.
bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::string Text(const Record& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Record kinds by the prefix of their `ev`, with the SDK they reach and their lane.
struct Route {
    // An empty `sdk` marks the game's own records, which get a lane but no SDK count.
    std::string_view prefix, sdk, lane;
};
// Each SDK named here must also be in SdkNames, because Summarize uses its position there as an
// index.
constexpr std::array kRoutes = {
    Route{"kit.", kKit, kKit},
    Route{"max.", kKit, kKit},
    Route{"ga.", "GameAnalytics", "GameAnalytics"},
    Route{"design", "GameAnalytics", "Design events"},
    Route{"fb.", "Facebook", "Facebook"},
    Route{"adjust.", "Adjust", "Adjust"},
    Route{"firebase.", "Firebase", "Firebase"},
    Route{"notify", "Notifications", "Notifications"},
    Route{"scene", "", "Scenes"},
    Route{"screen", "", kScreens},
    Route{"run", "", kScreens},
    Route{"coin", "", "Coins"},
    Route{"pref", "", "Preferences"},
};

const Route* RouteOf(std::string_view ev) {
    for (const Route& route : kRoutes) {
        // "ga." and "kit." are prefixes; the others name one record kind.
        bool prefix = route.prefix.back() == '.';
        // So "max.x" matches "max.", but "runner" does not match "run".
        if (prefix ? StartsWith(ev, route.prefix) : ev == route.prefix) return &route;
    }
    return nullptr;
}

}  // namespace

const std::vector<std::string_view>& SdkNames() {
    static const std::vector<std::string_view> names = {kKit,     "GameAnalytics", "Facebook",
                                                        "Adjust", "Firebase",      "Notifications"};
    return names;
}

const std::vector<std::string_view>& LaneNames() {
    static const std::vector<std::string_view> names = {
        kKit,          kGeneral, kUserAcquisition, "GameAnalytics",
        "Facebook",    "Adjust", "Firebase",       "Notifications",
        "Scenes",      kScreens, "Design events",  "Coins",
        "Preferences", kOther};
    return names;
}

// The temporary text lives until RouteOf returns, and the route found belongs to the static table.
std::string_view SdkOf(const Record& record) {
    const Route* route = RouteOf(Text(record, "ev"));
    return route ? route->sdk : std::string_view();
}

std::vector<std::string_view> LanesOf(const Record& record) {
    std::string ev = Text(record, "ev");
    if (ev == "kit.event") {
        // The kit's answer names the streams it sent the event on.
        std::vector<std::string_view> lanes;
        // Stays null when the answer is absent or has no stream array, which is different from an
        // empty array.
        const Record* streams = nullptr;
        if (auto answer = record.find("answer"); answer != record.end() && answer->is_object())
            if (auto it = answer->find("streams"); it != answer->end() && it->is_array())
                streams = &*it;
        auto on = [&](std::string_view stream) {
            return streams && std::find(streams->begin(), streams->end(), stream) != streams->end();
        };
        // Without a stream list the event goes to the general lane. With one, the list decides:
        // ["ua"] gives the UA lane alone, and an empty list gives no lane.
        if (on("general") || !streams) lanes.push_back(kGeneral);
        if (on("ua")) lanes.push_back(kUserAcquisition);
        return lanes;
    }
    // Only whole screens, not every widget on them, go to the screens lane.
    if (ev == "ui" && Text(record, "name").ends_with("Panel")) return {kScreens};
    // Other `ui` records have no route and so end up in the Other lane, as any unknown kind does.
    const Route* route = RouteOf(ev);
    return {route ? route->lane : kOther};
}

// The order of the keys is their priority: a record with both "event" and "status" is counted
// under its event. A key holding a non-string, such as a numeric level, is passed over.
std::string NameOf(const Record& record) {
    for (const char* key :
         {"name", "event", "token", "op", "kind", "action", "status", "format", "cue", "level"})
        if (auto it = record.find(key); it != record.end() && it->is_string())
            return it->get<std::string>();
    return {};
}

}  // namespace report
