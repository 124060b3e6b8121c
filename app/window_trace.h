#pragma once
// The window's trace as a headless run writes it: every trace record, and the log lines
// the world's frames raise as "log" records. Lines logged between frames (the drawing,
// the window's own messages) are left out, as a headless run has none of them.
#include <string>

#include "app/frame_clock.h"
#include "engine/sim/trace_file.h"

class WindowTrace {
  public:
    WindowTrace(const std::string& path, const FrameClock& clock);
    ~WindowTrace();
    WindowTrace(const WindowTrace&) = delete;
    WindowTrace& operator=(const WindowTrace&) = delete;
    bool ok() const { return file_.ok(); }

  private:
    engine::TraceFile file_;
    int logSink_ = -1;
};
