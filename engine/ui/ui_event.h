#pragma once
// The listeners of a UI event (a button's click): added, removed, replaced, called in order.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class UiEvent {
  public:
    using Listener = std::function<void()>;

    UiEvent() = default;
    // A copied widget starts without listeners: the copy's own components add theirs, and a
    // copied listener would still act on the original's objects.
    UiEvent(const UiEvent&) {}
    UiEvent& operator=(const UiEvent&) = delete;

    // Returns an id for RemoveListener. A listener added from a component's hook belongs to
    // that component: it runs in its context and is skipped once the component is destroyed.
    int AddListener(Listener listener);
    // False when no listener has that id.
    bool RemoveListener(int id);
    void RemoveAllListeners();
    // Makes `listener` the only one; returns its id.
    int ReplaceListeners(Listener listener);
    int listenerCount() const { return static_cast<int>(slots_.size()); }

    // Calls the listeners present when it starts, in the order added; one removed meanwhile
    // is not called. A listener that throws is logged and the rest still run.
    void Invoke();

  private:
    struct Slot {
        int id;
        Listener listener;
        Handle owner;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    int nextId_ = 1;
};

}  // namespace engine
