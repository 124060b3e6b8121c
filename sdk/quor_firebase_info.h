/*
 * Holds the Firebase settings as plain data, with every switch off by default. Fields() maps the
 * asset's keys to the members, and the wrapper reads the analytics switch through its getter
 * before it sends an event.
 */
#pragma once
// Switches of the Firebase wrapper and which kit streams are forwarded to it.
#include <tuple>

#include "engine/resources/field_table.h"

struct QuorFirebaseInfo {
    static constexpr const char* kResourcePath = "Firebase/QuorFirebaseInfo";

    // QuorFirebaseWrapper::Enabled() returns this once the settings are loaded; while it is false,
    // events are dropped without a log line.
    bool _enableFirebaseAnalyticsEvent = false;
    bool _trackProgressionEvent = false;
    bool _trackAdEvent = false;
    bool _subscribeToVeskEvent = false;
    bool _subscribeToVeskEventUA = false;

    bool IsFirebaseAnalyticsEventEnabled() const { return _enableFirebaseAnalyticsEvent; }
    bool IsTrackingProgressionEvent() const { return _trackProgressionEvent; }
    bool IsTrackingAdEvent() const { return _trackAdEvent; }
    bool IsSubscribedToVeskEvent() const { return _subscribeToVeskEvent; }
    bool IsSubscribedToVeskEventUA() const { return _subscribeToVeskEventUA; }

    static constexpr auto Fields() {
        using C = QuorFirebaseInfo;
        return std::tuple{
            engine::Field{"_enableFirebaseAnalyticsEvent", &C::_enableFirebaseAnalyticsEvent},
            engine::Field{"_trackProgressionEvent", &C::_trackProgressionEvent},
            engine::Field{"_trackAdEvent", &C::_trackAdEvent},
            engine::Field{"_subscribeToVeskEvent", &C::_subscribeToVeskEvent},
            engine::Field{"_subscribeToVeskEventUA", &C::_subscribeToVeskEventUA}};
    }
};
