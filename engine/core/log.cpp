/*
 * Sends each line to the console and then to the registered sinks, all under one lock in a
 * registry shared by the process. A LogCapture is such a sink for as long as it lives, and may
 * mute the console meanwhile.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct LogRegistry {
    // Lines may come from worker threads (a font baked while the window opens); sinks see
    // one line at a time. Recursive: a sink may log or add and remove sinks.
    std::recursive_mutex mutex;
    // Ordered by id, and ids only rise, so sinks are called in the order they were added.
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    // A count, so captures can overlap: with two silencing ones it is 2, and when one ends it is 1
    // and the console stays mute.
    int consoleMutes = 0;
    bool consoleEnabled = true;
};

LogRegistry& Registry() {
    static LogRegistry registry;
    return registry;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    if (registry.consoleEnabled && registry.consoleMutes == 0) {
        std::FILE* out = level == LogLevel::Info ? stdout : stderr;
        // The precision bounds the read, since a string_view need not end in a null.
        std::fprintf(out, "[%s] %.*s\n", LogLevelName(level).data(), static_cast<int>(text.size()),
                     text.data());
    }
    // A sink may add or remove sinks; walk a snapshot of the ids.
    std::vector<int> ids;
    for (auto& [id, sink] : registry.sinks) ids.push_back(id);
    for (int id : ids) {
        // Looked up again because an earlier sink may have removed this one; a sink added during
        // the walk first hears the next line.
        auto it = registry.sinks.find(id);
        if (it != registry.sinks.end()) it->second(level, text);
    }
}

int Log::AddSink(Sink sink) {
    auto& registry = Registry();
    std::lock_guard lock(registry.mutex);
    int id = registry.nextId++;
    registry.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(Registry().mutex);
    Registry().sinks.erase(id);
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard lock(Registry().mutex);
    Registry().consoleEnabled = enabled;
}

LogCapture::LogCapture(bool silenceConsole) : silenced_(silenceConsole) {
    // Held across both steps, so no other thread's line falls between muting and capturing;
    // AddSink locks again.
    std::lock_guard lock(Registry().mutex);
    if (silenced_) ++Registry().consoleMutes;
    sink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Waits for a Write on another thread to finish, so the sink never touches lines_ after it is
    // gone.
    std::lock_guard lock(Registry().mutex);
    Log::RemoveSink(sink_);
    if (silenced_) --Registry().consoleMutes;
}

// An empty fragment matches as soon as one line was captured.
bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& line : lines_)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    for (auto& line : lines_)
        if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine
