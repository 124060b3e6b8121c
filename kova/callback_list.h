#pragma once
// Multicast callbacks and events: adding appends, a run calls every entry in order.
#include <functional>
#include <utility>
#include <vector>

namespace KOVA {

// A list of argument-less callbacks run in the order they were added.
class CallbackList {
  public:
    using Callback = std::function<void()>;

    // An empty callback is not stored, so a run never meets one.
    void Add(Callback callback) {
        if (callback) callbacks_.push_back(std::move(callback));
    }
    // A callback may add to the list while it runs; the additions wait for the next run.
    void Run() const {
        if (callbacks_.empty()) return;
        auto snapshot = callbacks_;
        for (auto& callback : snapshot) callback();
    }
    bool empty() const { return callbacks_.empty(); }
    std::size_t size() const { return callbacks_.size(); }

  private:
    std::vector<Callback> callbacks_;
};

// An event that components subscribe to and unsubscribe from by id.
// Copying a component must not copy who listens to it, so a copy starts without handlers.
template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }

    // Returns the id to unsubscribe with; 0 for an empty handler, which is not stored.
    int Subscribe(Handler handler) {
        if (!handler) return 0;
        int id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return id;
    }
    void Unsubscribe(int id) {
        std::erase_if(handlers_, [id](const auto& entry) { return entry.first == id; });
    }
    // Handlers added or removed by a handler take effect from the next raise.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& entry : snapshot) entry.second(args...);
    }
    bool empty() const { return handlers_.empty(); }
    void Clear() { handlers_.clear(); }

  private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 1;
};

}  // namespace KOVA
