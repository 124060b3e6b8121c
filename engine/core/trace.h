#pragma once
// The run's trace: one JSON object per event, stamped with unscaled time and frame count.
#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace engine {

class Trace {
  public:
    using Sink = std::function<void(const nlohmann::json&)>;

    // Adds "t", "f" and "ev" to the fields and hands the record to every sink.
    static void Emit(std::string_view ev, nlohmann::json fields = nlohmann::json::object());
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static bool Active();
};

// Collects records while alive; for tests.
class TraceCapture {
  public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    const std::vector<nlohmann::json>& records() const { return records_; }
    std::vector<nlohmann::json> Of(std::string_view ev) const;
    void Clear() { records_.clear(); }

  private:
    std::vector<nlohmann::json> records_;
    int sink_ = -1;
};

}  // namespace engine
