/*
 * Records GameAnalytics calls as engine trace records and measures named timers. Events go through
 * EmitEvent, which checks the initialized flag in GameAnalyticsState and marks early ones as
 * dropped, so Initialize has to come before events and timers that should count. Timer calls also
 * change the timers map, where elapsed time is split into closed stretches and the one still
 * running. SetCustomDimension01 is traced without looking at the flag.
 */
#include "services/game_analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "services/game_analytics_state.h"
#include "services/scheduler.h"
#include "services/world_state.h"

namespace {

services::GameAnalyticsState& State() {
    return services::detail::Current<services::GameAnalyticsState>();
}

// Traces an event call; one made before Initialize is marked dropped and warned about.
void EmitEvent(std::string_view ev, engine::TraceRecord fields, std::string_view what) {
    if (!State().initialized) {
        fields["dropped"] = true;
        engine::Log::Warning("GameAnalytics: " + std::string(what) +
                             " dropped: the SDK is not initialised");
    }
    engine::Trace::Emit(ev, std::move(fields));
}

// Shared by the progression overloads. parts holds one to three pointers, and a longer list would
// run past names; a null score means none was given, so a score of 0 is still recorded. Parts "w1"
// and "s2" with score 50 give progression01 w1, progression02 s2 and score 50.
void Progression(GAProgressionStatus status, std::initializer_list<const std::string*> parts,
                 const int* score) {
    engine::TraceRecord fields{{"status", GAProgressionStatusName(status)}};
    const char* names[] = {"progression01", "progression02", "progression03"};
    int i = 0;
    for (const std::string* part : parts) fields[names[i++]] = *part;
    if (score) fields["score"] = *score;
    EmitEvent("ga.progression", std::move(fields), "progression event");
}

engine::TraceRecord AdFields(GAAdAction action, GAAdType type, const std::string& sdk,
                             const std::string& placement) {
    return {{"action", GAAdActionName(action)},
            {"type", GAAdTypeName(type)},
            {"sdk", sdk},
            {"placement", placement}};
}

}  // namespace

std::string_view GAProgressionStatusName(GAProgressionStatus status) {
    switch (status) {
        case GAProgressionStatus::Undefined:
            return "Undefined";
        case GAProgressionStatus::Start:
            return "Start";
        case GAProgressionStatus::Complete:
            return "Complete";
        case GAProgressionStatus::Fail:
            return "Fail";
    }
    // Reached only by a value outside the enumerators, such as an integer cast to the type; the
    // switch has no default, so compilers can warn when a new enumerator lacks a case.
    return "Undefined";
}

std::string_view GAAdActionName(GAAdAction action) {
    switch (action) {
        case GAAdAction::Undefined:
            return "Undefined";
        case GAAdAction::Clicked:
            return "Clicked";
        case GAAdAction::Show:
            return "Show";
        case GAAdAction::FailedShow:
            return "FailedShow";
        case GAAdAction::RewardReceived:
            return "RewardReceived";
        case GAAdAction::Request:
            return "Request";
        case GAAdAction::Loaded:
            return "Loaded";
    }
    return "Undefined";
}

std::string_view GAAdTypeName(GAAdType type) {
    switch (type) {
        case GAAdType::Undefined:
            return "Undefined";
        case GAAdType::Video:
            return "Video";
        case GAAdType::RewardedVideo:
            return "RewardedVideo";
        case GAAdType::Playable:
            return "Playable";
        case GAAdType::Interstitial:
            return "Interstitial";
        case GAAdType::OfferWall:
            return "OfferWall";
        case GAAdType::Banner:
            return "Banner";
    }
    return "Undefined";
}

// Takes effect at once, so an event sent on the next line is accepted. A repeated call is traced
// again and leaves the timers alone.
void GameAnalytics::Initialize() {
    engine::Trace::Emit("ga.init");
    State().initialized = true;
}

bool GameAnalytics::IsInitialized() {
    return State().initialized;
}

// Design events are traced as design, without the ga. prefix used by the other records here.
void GameAnalytics::NewDesignEvent(const std::string& eventName) {
    EmitEvent("design", {{"event", eventName}}, "design event " + eventName);
}

void GameAnalytics::NewDesignEvent(const std::string& eventName, float eventValue) {
    EmitEvent("design", {{"event", eventName}, {"value", eventValue}}, "design event " + eventName);
}

void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1) {
    // The list holds addresses of the arguments, which stay alive until Progression has copied
    // them into the record.
    Progression(status, {&p1}, nullptr);
}
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        int score) {
    Progression(status, {&p1}, &score);
}
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        const std::string& p2) {
    Progression(status, {&p1, &p2}, nullptr);
}
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        const std::string& p2, int score) {
    Progression(status, {&p1, &p2}, &score);
}
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        const std::string& p2, const std::string& p3) {
    Progression(status, {&p1, &p2, &p3}, nullptr);
}
void GameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& p1,
                                        const std::string& p2, const std::string& p3, int score) {
    Progression(status, {&p1, &p2, &p3}, &score);
}

void GameAnalytics::NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                               const std::string& adPlacement) {
    EmitEvent("ga.ad", AdFields(adAction, adType, adSdkName, adPlacement), "ad event");
}

void GameAnalytics::NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                               const std::string& adPlacement, std::int64_t duration) {
    auto fields = AdFields(adAction, adType, adSdkName, adPlacement);
    fields["duration"] = duration;
    EmitEvent("ga.ad", std::move(fields), "ad event");
}

void GameAnalytics::NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                               const std::string& adPlacement, GAAdError noAdReason) {
    auto fields = AdFields(adAction, adType, adSdkName, adPlacement);
    // Traced as its number, so a code without an enumerator is kept: 42 stays 42.
    fields["error"] = static_cast<int>(noAdReason);
    EmitEvent("ga.ad", std::move(fields), "ad event");
}

namespace {

// Traces a timer call; the SDK ignores one made before Initialize, so it is marked
// dropped like an event. True when the call takes effect.
bool TimerCall(std::string_view op, const std::string& key) {
    EmitEvent("ga.timer", {{"op", op}, {"key", key}}, "timer " + std::string(op) + " " + key);
    return State().initialized;
}

}  // namespace

void GameAnalytics::StartTimer(const std::string& key) {
    // The whole entry is replaced, so time kept by an earlier run, paused or not, is lost.
    if (TimerCall("start", key)) State().timers[key] = {services::Scheduler::Now(), 0, false};
}

void GameAnalytics::PauseTimer(const std::string& key) {
    if (!TimerCall("pause", key)) return;
    auto& timers = State().timers;
    auto it = timers.find(key);
    // A second pause must be ignored, because started has not moved: started at 10 and paused at
    // 12 gives 2 seconds, and pausing again at 15 would add 5 more.
    if (it == timers.end() || it->second.paused) return;
    it->second.accumulated += services::Scheduler::Now() - it->second.started;
    it->second.paused = true;
}

void GameAnalytics::ResumeTimer(const std::string& key) {
    if (!TimerCall("resume", key)) return;
    auto& timers = State().timers;
    auto it = timers.find(key);
    if (it == timers.end() || !it->second.paused) return;
    // Moving started to now leaves the pause out of the count. The check above spares a running
    // timer, whose current stretch would be lost by this.
    it->second.started = services::Scheduler::Now();
    it->second.paused = false;
}

// Does not use TimerCall, because the record carries the milliseconds and they must be known
// before it is emitted.
std::int64_t GameAnalytics::StopTimer(const std::string& key) {
    auto& timers = State().timers;
    auto it = timers.find(key);
    std::int64_t ms = 0;
    if (!State().initialized) {
        EmitEvent("ga.timer", {{"op", "stop"}, {"key", key}, {"ms", ms}}, "timer stop " + key);
        return ms;
    }
    if (it != timers.end()) {
        double seconds = it->second.accumulated;
        // A paused timer has its last stretch in accumulated already. Started at 10, paused at
        // 12.5, resumed at 20 and stopped at 21.25, it ran 2.5 + 1.25 = 3.75 seconds, so 3750 ms.
        if (!it->second.paused) seconds += services::Scheduler::Now() - it->second.started;
        // Rounded to the nearest millisecond, where a plain cast would cut the fraction off.
        ms = static_cast<std::int64_t>(std::llround(seconds * 1000.0));
        timers.erase(it);
    }
    engine::Trace::Emit("ga.timer", {{"op", "stop"}, {"key", key}, {"ms", ms}});
    return ms;
}

void GameAnalytics::SetCustomDimension01(const std::string& customDimension) {
    engine::Trace::Emit("ga.dimension", {{"index", 1}, {"value", customDimension}});
}
