/*
 * Holds the GameAnalytics settings as plain data, with the event switches off by default. Fields()
 * maps the asset's keys to the members; the wrapper combines the switches into its gates, and the
 * analytics front reads the world number.
 */
#pragma once
// Switches of the GameAnalytics wrapper and the world number of level events.
#include <cstdint>
#include <tuple>

#include "engine/resources/field_table.h"

namespace QuorSdk {

struct QuorGameAnalyticsInfo {
    static constexpr const char* kResourcePath = "GameAnalytics/QuorGameAnalyticsInfo";

    bool _enableGameAnalyticsEvent = false;
    bool _trackProgressionEvent = false;
    bool _trackAdEvent = false;
    // Becomes the first part of a level event's name: 1 gives "world1". A negative value is
    // replaced by 1 in the wrapper.
    std::int32_t _defaultWorldIndex = 1;

    bool IsGameAnalyticsEventEnabled() const { return _enableGameAnalyticsEvent; }
    bool TrackProgressionEvent() const { return _trackProgressionEvent; }
    bool TrackAdEvent() const { return _trackAdEvent; }
    std::int32_t DefaultWorldIndex() const { return _defaultWorldIndex; }

    static constexpr auto Fields() {
        using C = QuorGameAnalyticsInfo;
        return std::tuple{engine::Field{"_enableGameAnalyticsEvent", &C::_enableGameAnalyticsEvent},
                          engine::Field{"_trackProgressionEvent", &C::_trackProgressionEvent},
                          engine::Field{"_trackAdEvent", &C::_trackAdEvent},
                          engine::Field{"_defaultWorldIndex", &C::_defaultWorldIndex}};
    }
};

}  // namespace QuorSdk
