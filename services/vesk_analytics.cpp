#include "services/vesk_analytics.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "services/kit_state.h"
#include "services/service_settings.h"
#include "services/world_state.h"

namespace VeskKit {
namespace {

services::KitState& Kit() {
    return services::detail::Current<services::KitState>();
}

}  // namespace

void Analytics::LogEvent(const std::string& eventName,
                         std::optional<services::Dictionary> eventParams) {
    engine::Trace::Emit(
        "kit.event",
        {{"name", eventName}, {"params", eventParams ? eventParams->ToJson() : nlohmann::json()}});
    VeskGameEvent event{eventName, std::move(eventParams)};
    const auto& ua = services::CurrentSettings().kit.uaStream;
    bool toUserAcquisition = std::find(ua.begin(), ua.end(), eventName) != ua.end();
    Kit().general().Invoke(event);
    if (toUserAcquisition) Kit().userAcquisition().Invoke(event);
}

void Analytics::LogEvent(const std::string& eventName, const std::string& paramName,
                         services::Value paramValue) {
    services::Dictionary params;
    params.Set(paramName, std::move(paramValue));
    LogEvent(eventName, std::move(params));
}

Analytics::Stream& Analytics::OnLogEvent() {
    return Kit().general();
}
Analytics::Stream& Analytics::OnLogEventUA() {
    return Kit().userAcquisition();
}

}  // namespace VeskKit
