/*
 * Plays a Scenario against a world and judges the trace it leaves. Run calls Begin, then
 * BeforeFrame, the world's Frame and AfterFrame until the last returns true, and then Finish; code
 * that drives the frames itself must keep that order. During a frame, trace records reach Observe
 * through a sink and update the progress that AfterFrame and Finish read.
 */
#include "engine/sim/scenario_runner.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/datetime/date_time.h"

namespace engine {
namespace {

InputEvent Pointer(InputEvent::Kind kind, float x, float y) {
    InputEvent event;
    event.kind = kind;
    event.position = {x, y};
    return event;
}

}  // namespace

void ScenarioRunner::FeedInputs(World& world, double until, double step, int frame) {
    // `until` is the unscaled time at which the coming frame ends. Releases left over from taps go
    // first, so an earlier tap is let go before a new press is fed.
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (it->first <= until) {
            Input::Feed(it->second);
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    const auto& inputs = scenario_.inputs;
    // Stops at the first frame-stamped input, which the sort in ParseScenario puts after the timed
    // ones. The small margin keeps rounding in the summed clock from delaying an input by a frame.
    for (; nextInput_ < inputs.size() && !inputs[nextInput_].frame &&
           inputs[nextInput_].at <= until + 1e-9;
         ++nextInput_)
        Apply(world, inputs[nextInput_], until, step);
    // `frame` is read without a test: the index starts at the first frame-stamped input, and from
    // there on each one has it.
    for (; nextFrameInput_ < inputs.size() && *inputs[nextFrameInput_].frame <= frame;
         ++nextFrameInput_)
        Apply(world, inputs[nextFrameInput_], until, step);
}

void ScenarioRunner::Apply(World& world, const ScenarioInput& input, double until, double step) {
    switch (input.kind) {
        case ScenarioInput::Kind::Down:
            Input::Feed(Pointer(InputEvent::Kind::PointerDown, input.x, input.y));
            break;
        case ScenarioInput::Kind::Move:
            Input::Feed(Pointer(InputEvent::Kind::PointerMove, input.x, input.y));
            break;
        case ScenarioInput::Kind::Up:
            Input::Feed(Pointer(InputEvent::Kind::PointerUp, input.x, input.y));
            break;
        case ScenarioInput::Kind::Tap:
            // Pressed for one frame, released the next.
            Input::Feed(Pointer(InputEvent::Kind::PointerDown, input.x, input.y));
            // Half a step past this frame's end falls inside the next frame. With steps of 0.02 s
            // and a frame ending at 1.00, the release is due at 1.01 and is fed for the frame
            // ending at 1.02. A full step could miss that frame through rounding.
            delayed_.push_back(
                {until + step * 0.5, Pointer(InputEvent::Kind::PointerUp, input.x, input.y)});
            break;
        case ScenarioInput::Kind::Click: {
            // With no clicker set the click counts as missed. A miss does not end the run, but the
            // traced "clicked" value lets a scenario expect or forbid it.
            bool clicked = clicker_ && clicker_(input.target);
            Trace::Emit("input.click", {{"name", input.target}, {"clicked", clicked}});
            if (!clicked)
                Log::Warning("scenario click: no clickable UI object \"" + input.target + "\"");
            break;
        }
        case ScenarioInput::Kind::KeyDown:
        case ScenarioInput::Kind::KeyUp: {
            InputEvent event;
            event.kind = input.kind == ScenarioInput::Kind::KeyDown ? InputEvent::Kind::KeyDown
                                                                    : InputEvent::Kind::KeyUp;
            event.key = input.target;
            Input::Feed(event);
            break;
        }
        case ScenarioInput::Kind::Screen:
            Screen::SetSize(static_cast<int>(input.x), static_cast<int>(input.y));
            break;
        case ScenarioInput::Kind::Pause:
            if (input.pausedSeconds > 0) {
                // In the background the app gets no frames while the clocks run on.
                world.SetPaused(true);
                Time::PassInBackground(input.pausedSeconds);
                world.SetPaused(false);
            } else {
                world.SetPaused(input.paused);
            }
            break;
    }
}

void ScenarioRunner::Begin(World& world) {
    Random::InitState(scenario_.seed);
    if (scenario_.localTime) {
        // Relies on ParseScenario having accepted the text; a Scenario filled in by hand must hold
        // a valid date-time here too.
        DateTime start = *DateTime::Parse(*scenario_.localTime);
        DateTime::SetNowProvider([start] {
            return start.AddSeconds(static_cast<double>(Time::realtimeSinceStartup()));
        });
    }
    Screen::SetSize(scenario_.screenWidth, scenario_.screenHeight);
    expectMet_ = 0;
    unwanted_.assign(scenario_.expectNot.size(), std::nullopt);
    stopSeen_ = false;
    nextInput_ = 0;
    // When no input has a frame stamp this is the size of the list, and the frame loop in
    // FeedInputs ends at once.
    nextFrameInput_ = static_cast<std::size_t>(
        std::find_if(scenario_.inputs.begin(), scenario_.inputs.end(),
                     [](const ScenarioInput& input) { return input.frame.has_value(); }) -
        scenario_.inputs.begin());
    stopAt_.reset();
    timedOut_ = false;
    result_ = {};
    // Both sinks are added before Boot, so records and log lines from start-up count towards the
    // expectations and the stop condition.
    sink_ = Trace::AddSink([this](const nlohmann::json& record) { Observe(record); });
    // Turns log lines into trace records, so patterns can refer to them.
    logSink_ = Log::AddSink([](LogLevel level, std::string_view text) {
        Trace::Emit("log", {{"level", LogLevelName(level)}, {"text", std::string(text)}});
    });
    world.Boot(scenario_.startScene);
}

double ScenarioRunner::BeforeFrame(World& world) {
    // The count of finished frames is also the zero-based index of the coming one. With three
    // recorded steps, frames 1 to 3 use them and frame 4 falls back to `step`.
    double step = static_cast<std::size_t>(result_.frames) < scenario_.steps.size()
                      ? scenario_.steps[result_.frames]
                      : scenario_.step;
    double next = Time::unscaledTime() + step;
    if (scenario_.autopilot && autopilot_) autopilot_();
    FeedInputs(world, next, step, result_.frames + 1);
    return step;
}

bool ScenarioRunner::AfterFrame() {
    ++result_.frames;
    double now = Time::unscaledTime();
    // Asked before the stop conditions, so a hook that returns false marks the run as stopped
    // early even if it would have ended on this frame anyway.
    if (frameHook_ && !frameHook_()) {
        result_.stoppedEarly = true;
        return true;
    }
    // The grace period counts from the end of the frame in which the record was seen: seen in a
    // frame ending at 10 s with a grace of 2, the run goes on to 12 s. With no grace the next line
    // ends it at once.
    if (stopSeen_ && !stopAt_) stopAt_ = now + scenario_.stopGraceSeconds;
    if (stopAt_ && now + 1e-9 >= *stopAt_) return true;
    if (scenario_.stopAfterFrames && result_.frames >= *scenario_.stopAfterFrames) return true;
    if (scenario_.stopAfterSeconds && now + 1e-9 >= *scenario_.stopAfterSeconds) return true;
    // Tested last, so a run that meets its stop condition on the very frame that reaches the
    // maximum does not count as timed out.
    if (now >= scenario_.maxSeconds) {
        timedOut_ = true;
        return true;
    }
    return false;
}

ScenarioResult ScenarioRunner::Finish() {
    // The trace sink holds `this`, so it must be removed before the runner goes away.
    Log::RemoveSink(logSink_);
    Trace::RemoveSink(sink_);
    ScenarioResult result = result_;
    result.seconds = Time::unscaledTime();
    if (timedOut_) {
        result.message = "the run reached its maximum of " + std::to_string(scenario_.maxSeconds) +
                         " s without meeting its stop condition";
        return result;
    }
    // An early stop passes whatever the trace showed: neither `expect` nor `expectNot` is
    // consulted.
    if (result.stoppedEarly) {
        result.passed = true;
        result.message = "stopped after " + std::to_string(result.frames) + " frames, " +
                         std::to_string(result.seconds) + " s, before the scenario's end";
        return result;
    }
    result.message = CheckExpectations();
    result.passed = result.message.empty();
    if (result.passed)
        result.message = "passed: " + std::to_string(result.frames) + " frames, " +
                         std::to_string(result.seconds) + " s";
    return result;
}

ScenarioResult ScenarioRunner::Run(World& world) {
    Begin(world);
    // The stop conditions are tested after a frame, so even a scenario with "frames": 0 runs one.
    do {
        world.Frame(BeforeFrame(world));
    } while (!AfterFrame());
    return Finish();
}

// For expectations A then B, the records B, A, B meet both, while B, A leaves B unmet because the
// first B came too early.
void ScenarioRunner::Observe(const nlohmann::json& record) {
    // One record meets at most the next expectation, as in an in-order search of the trace.
    if (expectMet_ < scenario_.expect.size() && Matches(scenario_.expect[expectMet_], record))
        ++expectMet_;
    // Keeps only the first offending record for each pattern, as text for the final message.
    for (std::size_t i = 0; i < unwanted_.size(); ++i)
        if (!unwanted_[i] && Matches(scenario_.expectNot[i], record)) unwanted_[i] = record.dump();
    // Only sets a flag; AfterFrame acts on it, so the current frame is completed first.
    if (scenario_.stopWhen && !stopSeen_ && Matches(*scenario_.stopWhen, record)) stopSeen_ = true;
}

std::string ScenarioRunner::CheckExpectations() const {
    // The number met is also the index of the first unmet expectation. An empty return means that
    // all were met and nothing unwanted appeared.
    if (expectMet_ < scenario_.expect.size())
        return "expectation " + std::to_string(expectMet_ + 1) + " of " +
               std::to_string(scenario_.expect.size()) + " not met" +
               (expectMet_ > 0 ? " after the previous one" : std::string()) + ": " +
               scenario_.expect[expectMet_].dump();
    for (std::size_t i = 0; i < unwanted_.size(); ++i)
        if (unwanted_[i])
            return "unwanted event " + scenario_.expectNot[i].dump() +
                   " appeared: " + *unwanted_[i];
    return {};
}

}  // namespace engine
