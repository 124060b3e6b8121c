/*
 * Hands each emitted record to the registered sinks, in the order they were added. Sinks and their
 * end-of-frame callbacks sit in two maps of one shared registry under the same id, so removal
 * clears both. TraceCapture is such a sink, filling two parallel lists for as long as it lives.
 */
#include "engine/core/trace.h"

#include <map>

#include "engine/core/time.h"

namespace engine {
namespace {

struct TraceRegistry {
    std::map<int, Trace::Sink> sinks;
    std::map<int, std::function<void()>> frameDone;
    int nextId = 1;
};

TraceRegistry& Registry() {
    static TraceRegistry registry;
    return registry;
}

}  // namespace

void Trace::Emit(std::string_view ev, TraceRecord fields) {
    auto& registry = Registry();
    if (registry.sinks.empty()) return;
    TraceRecord record = TraceRecord::object();
    record["t"] = Time::unscaledTime();
    record["f"] = Time::frameCount();
    record["ev"] = ev;
    // A field named like a stamp replaces its value; fields that are not an object are dropped.
    if (fields.is_object())
        for (auto& [key, value] : fields.items()) record[key] = value;
    // Works from a copy of the ids because a sink may add or remove others: one removed meanwhile
    // is skipped, one added waits for the next record.
    std::vector<int> ids;
    for (auto& [id, sink] : registry.sinks) ids.push_back(id);
    for (int id : ids) {
        auto it = registry.sinks.find(id);
        if (it != registry.sinks.end()) it->second(record);
    }
}

int Trace::AddSink(Sink sink, std::function<void()> frameDone) {
    auto& registry = Registry();
    int id = registry.nextId++;
    registry.sinks.emplace(id, std::move(sink));
    if (frameDone) registry.frameDone.emplace(id, std::move(frameDone));
    return id;
}

void Trace::RemoveSink(int id) {
    Registry().sinks.erase(id);
    Registry().frameDone.erase(id);
}

void Trace::FrameDone() {
    for (auto& [id, done] : Registry().frameDone) done();
}

bool Trace::Active() {
    return !Registry().sinks.empty();
}

TraceCapture::TraceCapture() {
    // The sink holds this object's address, hence no copying and the removal in the destructor.
    sink_ = Trace::AddSink([this](const TraceRecord& record) {
        records_.push_back(record);
        ordered_.push_back(record);
    });
}

TraceCapture::~TraceCapture() {
    Trace::RemoveSink(sink_);
}

std::vector<nlohmann::json> TraceCapture::Of(std::string_view ev) const {
    std::vector<nlohmann::json> out;
    for (auto& record : records_)
        if (record["ev"] == ev) out.push_back(record);
    return out;
}

std::vector<TraceRecord> TraceCapture::OrderedOf(std::string_view ev) const {
    std::vector<TraceRecord> out;
    for (auto& record : ordered_)
        if (record["ev"] == ev) out.push_back(record);
    return out;
}

}  // namespace engine
