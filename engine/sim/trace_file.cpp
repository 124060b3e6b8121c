#include "engine/sim/trace_file.h"

#include "engine/core/trace.h"

namespace engine {

TraceFile::TraceFile(const std::string& path) : out_(path, std::ios::trunc) {
    if (!out_) return;
    sink_ = Trace::AddSink([this](const nlohmann::json& record) {
        // t, f and ev lead each line so the file reads well.
        nlohmann::ordered_json line;
        for (const char* key : {"t", "f", "ev"})
            if (record.contains(key)) line[key] = record[key];
        for (auto& [key, value] : record.items())
            if (key != "t" && key != "f" && key != "ev") line[key] = value;
        out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    });
}

TraceFile::~TraceFile() {
    if (sink_ >= 0) Trace::RemoveSink(sink_);
    out_.flush();
}

}  // namespace engine
