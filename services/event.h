#pragma once
// A multicast event of an outside SDK: handlers run in the order they were added.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace services {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove; an empty handler is not stored.
    int Add(Handler handler) {
        if (!handler) return 0;
        handlers_.push_back({nextId_, std::move(handler)});
        return nextId_++;
    }
    Event& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const Entry& entry) { return entry.id == id; });
    }
    void Clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }
    bool empty() const { return handlers_.empty(); }

    // Handlers added or removed while it runs take effect from the next raise.
    void Invoke(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (auto& entry : snapshot) entry.handler(args...);
    }

  private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

}  // namespace services
