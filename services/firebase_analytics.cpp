/*
 * Turns analytics events into firebase.event trace records. The short LogEvent overloads wrap
 * their argument in a Parameter and pass a list to the last overload, which alone builds and emits
 * the record. There is no initialisation check here, so an event is recorded whether or not the
 * dependency check has run.
 */
#include "services/firebase_analytics.h"

#include <nlohmann/json.hpp>

#include "engine/core/trace.h"
#include "services/vesk_analytics.h"

namespace Firebase::Analytics {

Parameter::Parameter(std::string name, std::string value)
    : name_(std::move(name)), value_(std::move(value)) {}
// A null pointer is stored as an empty string, because constructing std::string from null is
// undefined behaviour.
Parameter::Parameter(std::string name, const char* value)
    : name_(std::move(name)), value_(std::string(value ? value : "")) {}
Parameter::Parameter(std::string name, int value) : name_(std::move(name)), value_(value) {}
Parameter::Parameter(std::string name, long value) : name_(std::move(name)), value_(value) {}
Parameter::Parameter(std::string name, long long value) : name_(std::move(name)), value_(value) {}
Parameter::Parameter(std::string name, double value) : name_(std::move(name)), value_(value) {}

void FirebaseAnalytics::LogEvent(const std::string& name) {
    // An event without parameters still carries params, as an empty array.
    LogEvent(name, std::vector<Parameter>{});
}

void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    LogEvent(name, {Parameter(parameterName, parameterValue)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const char* parameterValue) {
    // The pointer goes on unconverted, so a null one reaches the Parameter constructor that
    // handles it.
    LogEvent(name, {Parameter(parameterName, parameterValue)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 int parameterValue) {
    LogEvent(name, {Parameter(parameterName, parameterValue)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 long parameterValue) {
    LogEvent(name, {Parameter(parameterName, parameterValue)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 long long parameterValue) {
    LogEvent(name, {Parameter(parameterName, parameterValue)});
}
void FirebaseAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 double parameterValue) {
    LogEvent(name, {Parameter(parameterName, parameterValue)});
}

void FirebaseAnalytics::LogEvent(const std::string& name,
                                 const std::vector<Parameter>& parameters) {
    // A list, as Firebase takes it: a name given twice stays twice.
    engine::TraceRecord params = engine::TraceRecord::array();
    // Order is kept. LogEvent("win", "level", 3) gives one entry, an object whose name is level
    // and whose value is the JSON form of 3.
    for (const auto& parameter : parameters)
        params.push_back({{"name", parameter.name()}, {"value", parameter.value().ToJson()}});
    engine::TraceRecord fields{{"name", name}, {"params", std::move(params)}};
    // The stream key is left out, not set to null, when StreamBeingRaised returns nothing.
    if (auto stream = services::StreamBeingRaised()) fields["stream"] = *stream;
    engine::Trace::Emit("firebase.event", std::move(fields));
}

}  // namespace Firebase::Analytics
