/*
 * Holds the Adjust settings as plain data with defaults, and the name tables that let its two enum
 * settings be written as text. Fields() ties each asset key to the member it fills, and the Adjust
 * wrapper then reads the members through the getters when it builds its AdjustConfig and when it
 * decides whether an event may go out. The event switches start as false, so an asset has to turn
 * forwarding on explicitly.
 */
#pragma once
// Switches of the Adjust wrapper, which kit streams are forwarded to it, and how Adjust
// starts.
#include <array>
#include <string>
#include <tuple>

#include "engine/resources/field_table.h"
#include "services/adjust.h"

// Names for reading the Adjust enums from settings assets.
constexpr std::array<engine::EnumName<AdjustEnvironment>, 2> EnumNames(AdjustEnvironment) {
    // The parameter has no name because only its type counts: it selects this table rather than
    // the log level one.
    return {
        {{AdjustEnvironment::Sandbox, "Sandbox"}, {AdjustEnvironment::Production, "Production"}}};
}
// The count in the return type has to grow with the list: an eighth entry does not compile against
// 7.
constexpr std::array<engine::EnumName<AdjustLogLevel>, 7> EnumNames(AdjustLogLevel) {
    return {{{AdjustLogLevel::Verbose, "Verbose"},
             {AdjustLogLevel::Debug, "Debug"},
             {AdjustLogLevel::Info, "Info"},
             {AdjustLogLevel::Warn, "Warn"},
             {AdjustLogLevel::Error, "Error"},
             {AdjustLogLevel::Assert, "Assert"},
             {AdjustLogLevel::Suppress, "Suppress"}}};
}

namespace QuorSdk {

struct QuorAdjustInfo {
    static constexpr const char* kResourcePath = "Adjust/QuorAdjustInfo";

    // While this is false, QuorAdjustWrapper::LogEvent sends nothing and logs an error instead.
    bool _enableAdjustEvent = false;
    bool _trackProgressionEvent = false;
    bool _trackAdEvent = false;
    bool _subscribeToVeskEvent = false;
    bool _subscribeToVeskEventUA = false;
    // The app tokens are keys: they stay in the asset and are never logged.
    std::string _appTokenForAndroid;
    std::string _appTokenForIOS;
    AdjustEnvironment _environment = AdjustEnvironment::Sandbox;
    // Suppress does double duty: the wrapper sets it as the log level and also passes true as the
    // third AdjustConfig argument, where every other level gives false.
    AdjustLogLevel _logLevel = AdjustLogLevel::Suppress;
    float _startDelay = 0;
    bool _startManually = true;
    bool _eventBuffering = false;
    bool _sendInBackground = false;
    bool _launchDeferredDeeplink = true;

    bool IsAdjustEventEnabled() const { return _enableAdjustEvent; }
    bool IsTrackingProgressionEvent() const { return _trackProgressionEvent; }
    bool IsTrackingAdEvent() const { return _trackAdEvent; }
    bool IsSubscribedToVeskEvent() const { return _subscribeToVeskEvent; }
    bool IsSubscribedToVeskEventUA() const { return _subscribeToVeskEventUA; }
    const std::string& appToken() const { return _appTokenForAndroid; }
    AdjustEnvironment Environment() const { return _environment; }
    AdjustLogLevel LogLevel() const { return _logLevel; }
    float StartDelay() const { return _startDelay; }
    bool StartManually() const { return _startManually; }
    bool EventBuffering() const { return _eventBuffering; }
    bool SendInBackground() const { return _sendInBackground; }
    bool LaunchDeferredDeeplink() const { return _launchDeferredDeeplink; }

    static constexpr auto Fields() {
        using C = QuorAdjustInfo;
        // The strings are the keys used in the asset, so a member can be renamed freely as long as
        // its string stays the same.
        return std::tuple{engine::Field{"_enableAdjustEvent", &C::_enableAdjustEvent},
                          engine::Field{"_trackProgressionEvent", &C::_trackProgressionEvent},
                          engine::Field{"_trackAdEvent", &C::_trackAdEvent},
                          engine::Field{"_subscribeToVeskEvent", &C::_subscribeToVeskEvent},
                          engine::Field{"_subscribeToVeskEventUA", &C::_subscribeToVeskEventUA},
                          engine::Field{"_appTokenForAndroid", &C::_appTokenForAndroid},
                          engine::Field{"_appTokenForIOS", &C::_appTokenForIOS},
                          engine::Field{"_environment", &C::_environment},
                          engine::Field{"_logLevel", &C::_logLevel},
                          engine::Field{"_startDelay", &C::_startDelay},
                          engine::Field{"_startManually", &C::_startManually},
                          engine::Field{"_eventBuffering", &C::_eventBuffering},
                          engine::Field{"_sendInBackground", &C::_sendInBackground},
                          engine::Field{"_launchDeferredDeeplink", &C::_launchDeferredDeeplink}};
    }
};

}  // namespace QuorSdk
