/*
 * Passes log lines, trace records, drawn frames and the final result from C++ to the page's
 * JavaScript. Sinks turn log and trace entries into text for the browser's console, while the two
 * Report functions call optional hooks on Module.
 */
#include "web/app/browser_console.h"

#include <emscripten/emscripten.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace {

// clang-format off
EM_JS(void, pirouette_console, (int level, const char* text), {
    var line = UTF8ToString(text);
    if (level == 2) console.error(line);
    else if (level == 1) console.warn(line);
    else console.log(line);
});

EM_JS(void, pirouette_frame, (int frames, double drawMillis), {
    if (Module.onPirouetteFrame) Module.onPirouetteFrame(frames, drawMillis);
});

EM_JS(void, pirouette_finished, (int passed, const char* message), {
    if (Module.onPirouetteFinished) Module.onPirouetteFinished(!!passed, UTF8ToString(message));
});
// clang-format on

}  // namespace

namespace web {

void LogToConsole() {
    engine::Log::SetConsoleEnabled(false);
    engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        // A string_view need not end in a zero byte, which UTF8ToString relies on, so the text is
        // copied into a string first.
        std::string line =
            "[" + std::string(engine::LogLevelName(level)) + "] " + std::string(text);
        // pirouette_console tests these numbers: 2 is an error, 1 a warning, anything else a plain
        // line.
        pirouette_console(static_cast<int>(level), line.c_str());
    });
}

void TraceToConsole() {
    engine::Trace::AddSink([](const nlohmann::json& record) {
        std::string line = "trace " + record.dump();
        pirouette_console(0, line.c_str());
    });
}

void ReportFrame(int frames, double drawMillis) {
    pirouette_frame(frames, drawMillis);
}

void ReportFinished(bool passed, std::string_view message) {
    std::string text(message);
    pirouette_finished(passed ? 1 : 0, text.c_str());
}

}  // namespace web
