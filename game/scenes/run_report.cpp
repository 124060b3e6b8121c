/*
 * Listens to the engine's trace for as long as the object lives, keeps each "run" record whose op
 * is success or fail, and turns the kept records into a fixed-width text table on request.
 */
#include "game/scenes/run_report.h"

#include <cstdio>

#include "engine/core/trace.h"

RunReport::RunReport() {
    sink_ = engine::Trace::AddSink([this](const engine::TraceRecord& record) {
        if (record.value("ev", "") != "run") return;
        std::string op = record.value("op", "");
        if (op == "success" || op == "fail") outcomes_.push_back(record);
    });
}

RunReport::~RunReport() {
    // The sink's lambda holds this, so it has to be removed before the members go.
    engine::Trace::RemoveSink(sink_);
}

std::string RunReport::Table() const {
    std::string out = "level  outcome  coins  tutu  multiplier  seconds\n";
    char line[128];
    for (const auto& run : outcomes_) {
        int level = run.value("level", 0);
        // A record without a multiplier prints "-", which keeps it apart from a recorded 0.
        std::string multiplier =
            run.contains("multiplier") ? std::to_string(run.value("multiplier", 0)) : "-";
        std::snprintf(line, sizeof line, "%5s  %-7s  %5d  %4d  %10s  %7.2f\n",
                      level < 0 ? "bonus" : std::to_string(level).c_str(),
                      run.value("op", "").c_str(), run.value("coins", 0), run.value("tutu", 0),
                      multiplier.c_str(), run.value("seconds", 0.0));
        out += line;
    }
    if (outcomes_.empty()) out += "(no level ended)\n";
    return out;
}
