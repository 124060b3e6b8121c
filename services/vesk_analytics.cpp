/*
 * Records logged events and fans them out to the kit's streams. Both LogEvent forms build a trace
 * record and an event and hand them to Raise, which picks the streams, emits the record and then
 * runs the handlers. While a stream's handlers run, KitState holds its name, which
 * StreamBeingRaised gives to other code.
 */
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

// Raises the event on the streams the kit's settings send it to; the names go to the
// record's answer, as they are the kit's choice, not the game's.
void Raise(engine::TraceRecord fields, const VeskGameEvent& event) {
    const auto& ua = services::CurrentSettings().kit.uaStream;
    // Decided before any handler runs, so a handler that changes the settings does not affect
    // where this event goes.
    bool toUserAcquisition = std::find(ua.begin(), ua.end(), event.eventName) != ua.end();
    engine::TraceRecord streams = engine::TraceRecord::array({Kit().general().name()});
    if (toUserAcquisition) streams.push_back(Kit().userAcquisition().name());
    fields["answer"] = {{"streams", streams}};
    // Emitted before the handlers run, so the event's record comes ahead of those its handlers
    // cause.
    engine::Trace::Emit("kit.event", std::move(fields));
    Kit().general().Invoke(event);
    if (toUserAcquisition) Kit().userAcquisition().Invoke(event);
}

}  // namespace

void Analytics::LogEvent(const std::string& eventName,
                         std::optional<services::Dictionary> eventParams) {
    // The parameters are written out before they are moved into the event. Absent ones are
    // recorded as a default record, not as an empty object.
    engine::TraceRecord fields{
        {"name", eventName},
        {"params", eventParams ? eventParams->ToJson() : engine::TraceRecord()}};
    Raise(std::move(fields), VeskGameEvent{eventName, std::move(eventParams)});
}

void Analytics::LogEvent(const std::string& eventName, const std::string& paramName,
                         services::Value paramValue) {
    engine::TraceRecord fields{
        {"name", eventName}, {"param", paramName}, {"value", paramValue.ToJson()}};
    services::Dictionary params;
    params.Set(paramName, std::move(paramValue));
    Raise(std::move(fields), VeskGameEvent{eventName, std::move(params)});
}

int Analytics::Stream::Add(Handler handler, std::string_view handlerName) {
    // An empty handler is neither traced nor stored, as calling it later would throw.
    if (!handler) return 0;
    engine::Trace::Emit("kit.subscribe", {{"stream", name_}, {"handler", handlerName}});
    return handlers_.Add(std::move(handler));
}

void Analytics::Stream::Invoke(const VeskGameEvent& event) const {
    auto& kit = Kit();
    // Streams can nest: if a "ua" handler logs an event, the name goes from "ua" to "general" and
    // must return to "ua" for the rest of the outer handlers.
    auto outer = kit.raising;
    kit.raising = name_;
    handlers_.Invoke(event);
    kit.raising = outer;
}

Analytics::Stream& Analytics::OnLogEvent() {
    return Kit().general();
}
Analytics::Stream& Analytics::OnLogEventUA() {
    return Kit().userAcquisition();
}

}  // namespace VeskKit

namespace services {

std::optional<std::string_view> StreamBeingRaised() {
    return detail::Current<KitState>().raising;
}

}  // namespace services
