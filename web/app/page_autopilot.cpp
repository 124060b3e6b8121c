#include "web/app/page_autopilot.h"

#include "engine/core/trace.h"

PageAutopilot::PageAutopilot() {
    sink_ = engine::Trace::AddSink([this](const nlohmann::json& record) {
        if (record.value("ev", "") != "run") return;
        std::string op = record.value("op", "");
        if (op == "start") running_ = true;
        if (op == "success" || op == "fail") running_ = false;
    });
}

PageAutopilot::~PageAutopilot() {
    engine::Trace::RemoveSink(sink_);
}

void PageAutopilot::Step(bool playerTouching) {
    if (playerTouching) pilot_.reset();
    // After the run it keeps going until the dancer has landed: the finishing taps.
    if (playerTouching || (!running_ && !pilot_)) return;
    if (!pilot_) pilot_.emplace();
    pilot_->Step();
}
