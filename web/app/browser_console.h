#pragma once
// The page's console and status: log lines at their level (errors as console errors),
// trace records on request, and each drawn frame reported to the page's script.
#include <string_view>

namespace web {

// Sends the engine's log to the console in place of stdout/stderr.
void LogToConsole();
// Every trace record as a console line "trace {...}", for tests reading the console.
void TraceToConsole();
// Tells the page a frame was drawn (the first one ends the loading screen).
void ReportFrame(int frames, double drawMillis);
// Tells the page the run ended for good (a scenario finished, or the game gave up).
void ReportFinished(bool passed, std::string_view message);

}  // namespace web
