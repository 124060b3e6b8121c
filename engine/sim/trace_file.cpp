#include "engine/sim/trace_file.h"

#include "engine/core/trace.h"

namespace engine {

TraceFile::TraceFile(const std::string& path) : out_(path, std::ios::trunc) {
    if (!out_) return;
    // Records come with t, f and ev first and the fields in the order they were given.
    sink_ = Trace::AddSink(
        [this](const TraceRecord& record) {
            out_ << record.dump(-1, ' ', false, TraceRecord::error_handler_t::replace) << '\n';
        },
        [this] { out_.flush(); });
}

TraceFile::~TraceFile() {
    if (sink_ >= 0) Trace::RemoveSink(sink_);
    out_.flush();
}

}  // namespace engine
