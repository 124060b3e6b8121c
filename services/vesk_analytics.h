#pragma once
// The kit's analytics: events the game logs, fanned out on the kit's two event streams.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/event.h"
#include "services/value.h"

namespace VeskKit {

struct VeskGameEvent {
    std::string eventName;
    std::optional<services::Dictionary> eventParams;  // may be absent
};

class Analytics {
  public:
    // Traced `kit.event` (the dictionary form with `params`, the one-parameter form with
    // `param` and `value`); then raised on the general stream, and on the user-acquisition
    // stream too when the kit's settings list the event's name there.
    static void LogEvent(const std::string& eventName,
                         std::optional<services::Dictionary> eventParams = std::nullopt);
    static void LogEvent(const std::string& eventName, const std::string& paramName,
                         services::Value paramValue);

    // One of the kit's event streams. Adding a handler is traced `kit.subscribe` with the
    // stream's name and the handler's, so a reader sees who listens where.
    class Stream {
      public:
        using Handler = std::function<void(const VeskGameEvent&)>;

        explicit Stream(std::string_view name) : name_(name) {}
        int Add(Handler handler, std::string_view handlerName = {});
        Stream& operator+=(Handler handler) {
            Add(std::move(handler));
            return *this;
        }
        void Remove(int id) { handlers_.Remove(id); }
        void Clear() { handlers_.Clear(); }
        std::size_t size() const { return handlers_.size(); }
        bool empty() const { return handlers_.empty(); }
        std::string_view name() const { return name_; }
        // Calls made by the handlers meanwhile name this stream in their trace records.
        void Invoke(const VeskGameEvent& event) const;

      private:
        std::string_view name_;
        services::Event<const VeskGameEvent&> handlers_;
    };

    // The general stream ("general"): every event logged.
    static Stream& OnLogEvent();
    // The user-acquisition stream ("ua").
    static Stream& OnLogEventUA();
};

}  // namespace VeskKit

namespace services {

// The kit stream whose handlers are running now, if any: the SDK stand-ins record it as
// `stream` with the events forwarded from it.
std::optional<std::string_view> StreamBeingRaised();

}  // namespace services
