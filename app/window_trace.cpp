/*
 * Copies log lines into the trace as "log" records while a frame runs; the sink is added if the
 * file opened and refers to the clock, which must outlive it.
 */
#include "app/window_trace.h"

#include "engine/core/log.h"
#include "engine/core/trace.h"

WindowTrace::WindowTrace(const std::string& path, const FrameClock& clock) : file_(path) {
    if (!file_.ok()) return;
    logSink_ = engine::Log::AddSink([&clock](engine::LogLevel level, std::string_view text) {
        if (clock.betweenFrames()) return;
        engine::Trace::Emit("log",
                            {{"level", engine::LogLevelName(level)}, {"text", std::string(text)}});
    });
}

WindowTrace::~WindowTrace() {
    if (logSink_ >= 0) engine::Log::RemoveSink(logSink_);
}
