/*
 * Keeps listeners in the order they were added and calls each in the world context it was added
 * under. Slots are shared, so Invoke can walk a copy of the list while listeners change the
 * original.
 */
#include "engine/ui/ui_event.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

int UiEvent::AddListener(Listener listener) {
    int id = nextId_++;
    slots_.push_back(
        std::make_shared<Slot>(Slot{id, std::move(listener), World::CurrentContext()}));
    return id;
}

bool UiEvent::RemoveListener(int id) {
    auto it =
        std::find_if(slots_.begin(), slots_.end(), [&](auto& slot) { return slot->id == id; });
    if (it == slots_.end()) return false;
    (*it)->removed = true;
    slots_.erase(it);
    return true;
}

void UiEvent::RemoveAllListeners() {
    // Marked as well as dropped, because a running Invoke may still hold these slots in its
    // snapshot and skips marked ones.
    for (auto& slot : slots_) slot->removed = true;
    slots_.clear();
}

int UiEvent::ReplaceListeners(Listener listener) {
    RemoveAllListeners();
    return AddListener(std::move(listener));
}

void UiEvent::Invoke() {
    // The snapshot keeps each listener alive while it runs, even if it removes itself.
    std::vector<std::shared_ptr<Slot>> snapshot = slots_;
    // A listener added during the loop is not in the snapshot and first runs at the next Invoke.
    for (auto& slot : snapshot) {
        if (slot->removed || !slot->listener) continue;
        if (slot->owner && !Object::IsAlive(slot->owner)) continue;
        World::ContextScope scope(slot->owner);
        // A listener that throws is logged and the ones after it still run.
        try {
            slot->listener();
        } catch (const std::exception& error) {
            Log::Error(std::string("UI listener failed: ") + error.what());
        } catch (...) {
            Log::Error("UI listener failed with an unknown exception");
        }
    }
}

}  // namespace engine
