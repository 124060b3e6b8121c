/*
 * Models the Adjust SDK by writing each call to the engine trace. The only state is a started flag
 * kept per world: start sets it, and trackEvent reads it to decide whether an event counts as
 * dropped. The configuration is traced in full but not stored, so changing it after start has no
 * effect here.
 */
#include "services/adjust.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "services/adjust_state.h"
#include "services/vesk_analytics.h"
#include "services/world_state.h"

namespace {

// Fetched anew on each call, so the flag belongs to whichever world is current at that moment.
services::AdjustState& State() {
    return services::detail::Current<services::AdjustState>();
}

}  // namespace

// Any value other than Production reads as "Sandbox".
std::string_view AdjustEnvironmentName(AdjustEnvironment environment) {
    return environment == AdjustEnvironment::Production ? "Production" : "Sandbox";
}

std::string_view AdjustLogLevelName(AdjustLogLevel level) {
    switch (level) {
        case AdjustLogLevel::Verbose:
            return "Verbose";
        case AdjustLogLevel::Debug:
            return "Debug";
        case AdjustLogLevel::Info:
            return "Info";
        case AdjustLogLevel::Warn:
            return "Warn";
        case AdjustLogLevel::Error:
            return "Error";
        case AdjustLogLevel::Assert:
            return "Assert";
        case AdjustLogLevel::Suppress:
            return "Suppress";
    }
    // Reached only by a number outside the enum, such as one made by a cast; it reads as the
    // default level of AdjustConfig.
    return "Info";
}

AdjustConfig::AdjustConfig(std::string appToken, AdjustEnvironment environment,
                           bool allowSuppressLogLevel)
    : appToken_(std::move(appToken)),
      environment_(environment),
      allowSuppressLogLevel_(allowSuppressLogLevel) {}

// Calling it again writes another trace record and leaves the flag set.
void Adjust::start(const AdjustConfig& config) {
    engine::Trace::Emit("adjust.start",
                        {{"appToken", config.appToken()},
                         {"environment", AdjustEnvironmentName(config.environment())},
                         {"allowSuppressLogLevel", config.allowSuppressLogLevel()},
                         {"logLevel", AdjustLogLevelName(config.logLevel())},
                         {"sendInBackground", config.sendInBackground()},
                         {"eventBuffering", config.eventBufferingEnabled()},
                         {"launchDeferredDeeplink", config.launchDeferredDeeplink},
                         {"delayStart", config.delayStart()}});
    State().started = true;
}

bool Adjust::isStarted() {
    return State().started;
}

void Adjust::trackEvent(const AdjustEvent& event) {
    engine::TraceRecord fields{{"token", event.eventToken()}};
    // Added before the started check, so a dropped event still records the stream it was raised
    // from.
    if (auto stream = services::StreamBeingRaised()) fields["stream"] = *stream;
    if (!State().started) {
        fields["dropped"] = true;
        engine::Log::Warning("Adjust: event " + event.eventToken() +
                             " dropped: the SDK has not started");
    }
    // Emitted for dropped events as well, which keeps early calls visible in the trace. The record
    // is moved from, so fields must be complete by this point.
    engine::Trace::Emit("adjust.event", std::move(fields));
}

// Pause and resume are traced whether or not the SDK has started, and neither changes the started
// flag.
void Adjust::onPause() {
    engine::Trace::Emit("adjust.pause");
}
void Adjust::onResume() {
    engine::Trace::Emit("adjust.resume");
}
