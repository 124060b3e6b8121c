/*
 * Holds the Facebook settings as plain data, with every switch off by default. Fields() maps the
 * asset's keys to the members, and the getters give the wrapper and the analytics code read-only
 * access to the switches.
 */
#pragma once
// Switches of the Facebook wrapper and which kit streams are forwarded to it.
#include <string>
#include <tuple>

#include "engine/resources/field_table.h"

namespace QuorSdk {

struct QuorFacebookInfo {
    static constexpr const char* kResourcePath = "Facebook/QuorFacebookInfo";

    // Build data for the Facebook SDK; nothing here reads them.
    std::string _appName;
    std::string _appId;
    // QuorFacebookWrapper::LogEvent checks this before each event; false makes it log an error and
    // send nothing.
    bool _enableFacebookEvent = false;
    bool _trackProgressionEvent = false;
    bool _trackAdEvent = false;
    bool _subscribeToVeskEvent = false;
    bool _subscribeToVeskEventUA = false;

    bool IsFacebookEventEnabled() const { return _enableFacebookEvent; }
    bool IsTrackingProgressionEvent() const { return _trackProgressionEvent; }
    bool IsTrackingAdEvent() const { return _trackAdEvent; }
    bool IsSubscribedToVeskEvent() const { return _subscribeToVeskEvent; }
    bool IsSubscribedToVeskEventUA() const { return _subscribeToVeskEventUA; }

    static constexpr auto Fields() {
        using C = QuorFacebookInfo;
        // Each string must match the key in the asset, underscore included, whatever the member
        // itself is called.
        return std::tuple{engine::Field{"_appName", &C::_appName},
                          engine::Field{"_appId", &C::_appId},
                          engine::Field{"_enableFacebookEvent", &C::_enableFacebookEvent},
                          engine::Field{"_trackProgressionEvent", &C::_trackProgressionEvent},
                          engine::Field{"_trackAdEvent", &C::_trackAdEvent},
                          engine::Field{"_subscribeToVeskEvent", &C::_subscribeToVeskEvent},
                          engine::Field{"_subscribeToVeskEventUA", &C::_subscribeToVeskEventUA}};
    }
};

}  // namespace QuorSdk
