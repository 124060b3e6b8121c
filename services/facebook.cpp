/*
 * Records calls on the Facebook SDK as engine trace records, taking the answer to start-up from
 * the current service settings. Init only schedules the change: the flag in FacebookState flips at
 * the next frame, and LogAppEvent reads it through IsInitialized to mark early events. ActivateApp
 * is traced without that check.
 */
#include "services/facebook.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "services/facebook_state.h"
#include "services/scheduler.h"
#include "services/service_settings.h"
#include "services/vesk_analytics.h"
#include "services/world_state.h"

namespace {

services::FacebookState& State() {
    return services::detail::Current<services::FacebookState>();
}

}  // namespace

void FB::Init(InitDelegate onInitComplete, HideUnityDelegate /*onHideUnity*/) {
    // Read once and captured, so the outcome at the next frame matches the one traced here.
    auto init = services::CurrentSettings().facebook.init;
    engine::Trace::Emit("fb.init", {{"answer", {{"result", services::FacebookInitName(init)}}}});
    auto& scheduler = services::detail::Current<services::Scheduler>();
    scheduler.NextFrame([init, onInitComplete = std::move(onInitComplete)] {
        // The flag goes up before the callback, so events logged inside the callback already count
        // as initialised.
        if (init != services::FacebookInit::Fail) State().initialized = true;
        if (onInitComplete) onInitComplete();
    });
}

bool FB::IsInitialized() {
    return State().initialized ||
           services::CurrentSettings().facebook.init == services::FacebookInit::AlreadyInitialized;
}

void FB::ActivateApp() {
    engine::Trace::Emit("fb.activate");
}

void FB::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     std::optional<services::Dictionary> parameters) {
    engine::TraceRecord fields{
        {"name", logEvent}, {"params", parameters ? parameters->ToJson() : engine::TraceRecord()}};
    if (valueToSum) fields["valueToSum"] = *valueToSum;
    if (auto stream = services::StreamBeingRaised()) fields["stream"] = *stream;
    if (!IsInitialized()) {
        // Only a mark: the record is still emitted below.
        fields["dropped"] = true;
        engine::Log::Warning("Facebook: event " + logEvent +
                             " dropped: the SDK is not initialised");
    }
    engine::Trace::Emit("fb.event", std::move(fields));
}
