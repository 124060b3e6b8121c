#pragma once
// The kit's analytics: events the game logs, fanned out on the kit's two event streams.
#include <optional>
#include <string>

#include "services/event.h"
#include "services/value.h"

namespace VeskKit {

struct VeskGameEvent {
    std::string eventName;
    std::optional<services::Dictionary> eventParams;  // may be absent
};

class Analytics {
  public:
    // Traced `kit.event`; then raised on the general stream, and on the user-acquisition
    // stream too when the kit's settings list the event's name there.
    static void LogEvent(const std::string& eventName,
                         std::optional<services::Dictionary> eventParams = std::nullopt);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         services::Value paramValue);

    using Stream = services::Event<const VeskGameEvent&>;
    // The general stream: every event logged.
    static Stream& OnLogEvent();
    // The user-acquisition stream.
    static Stream& OnLogEventUA();
};

}  // namespace VeskKit
