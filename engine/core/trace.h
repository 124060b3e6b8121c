#pragma once
// The run's trace: one JSON object per event, stamped with unscaled time and frame count.
// Records keep their fields in the order they were given, so an SDK's parameters read in
// the order the SDK received them.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

using TraceRecord = nlohmann::ordered_json;

class Trace {
  public:
    using Sink = std::function<void(const TraceRecord&)>;

    // Puts "t", "f" and "ev" before the fields and hands the record to every sink.
    static void Emit(std::string_view ev, TraceRecord fields = TraceRecord::object());
    // `frameDone`, when given, runs at the end of every frame: a sink that buffers writes
    // its records out there, so a killed run loses at most the frame it was in.
    static int AddSink(Sink sink, std::function<void()> frameDone = {});
    static void RemoveSink(int id);
    // Called by the world when a frame ends.
    static void FrameDone();
    static bool Active();
};

// Collects records while alive; for tests. `records()` compares as plain JSON (key order
// ignored); `ordered()` keeps the order of each record's fields.
class TraceCapture {
  public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<nlohmann::json>& records() const { return records_; }
    const std::vector<TraceRecord>& ordered() const { return ordered_; }
    std::vector<nlohmann::json> Of(std::string_view ev) const;
    std::vector<TraceRecord> OrderedOf(std::string_view ev) const;
    void Clear() {
        records_.clear();
        ordered_.clear();
    }

  private:
    std::vector<nlohmann::json> records_;
    std::vector<TraceRecord> ordered_;
    int sink_ = -1;
};

}  // namespace engine
