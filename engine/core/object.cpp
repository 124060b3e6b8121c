/*
 * Gives each Object a table slot and tells live handles from stale ones by generation. Destruction
 * empties the slot and raises its generation before the slot is reused. CloneContext separately
 * gathers source and copy pairs along with the Refs copied meanwhile, then redirects those Refs
 * once the copies exist.
 */
#include "engine/core/object.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct HandleRegistry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<std::uint32_t> free;
};

HandleRegistry& Registry() {
    static HandleRegistry registry;
    return registry;
}

Handle Register(Object* object) {
    auto& registry = Registry();
    std::uint32_t index;
    if (!registry.free.empty()) {
        index = registry.free.back();
        registry.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back({});
    }
    registry.slots[index].object = object;
    return {index, registry.slots[index].generation};
}

// Innermost active context of this thread; each context remembers the one before it, so they must
// end in reverse order.
thread_local CloneContext* currentContext = nullptr;

}  // namespace

Object::Object() : handle_(Register(this)) {}
Object::Object(const Object&) : handle_(Register(this)) {}
Object::~Object() {
    Unregister();
}

void Object::Unregister() {
    // Clearing handle_ makes a second call harmless, as when the destructor follows an earlier
    // Unregister.
    if (!handle_) return;
    auto& slot = Registry().slots[handle_.index];
    slot.object = nullptr;
    // Generation 0 means an empty handle, so wrapping skips it.
    if (++slot.generation == 0) slot.generation = 1;
    Registry().free.push_back(handle_.index);
    handle_ = {};
}

bool Object::alive() const {
    return IsAlive(handle_);
}

bool Object::IsAlive(Handle handle) {
    return Resolve(handle) != nullptr;
}

Object* Object::Resolve(Handle handle) {
    if (!handle) return nullptr;
    auto& slots = Registry().slots;
    if (handle.index >= slots.size()) return nullptr;
    const Slot& slot = slots[handle.index];
    // If slot 5 is freed at generation 1, its next object gets {5, 2}, and the old {5, 1} resolves
    // to null.
    return slot.generation == handle.generation ? slot.object : nullptr;
}

CloneContext::CloneContext() : previous_(currentContext) {
    currentContext = this;
}
CloneContext::~CloneContext() {
    currentContext = previous_;
}
CloneContext* CloneContext::Current() {
    return currentContext;
}

void CloneContext::Map(const Object& source, Object& copy) {
    map_.emplace_back(source.handle(), &copy);
}

void CloneContext::Defer(void* ref, Handle source, Apply apply) {
    fixups_.push_back({ref, source, apply});
}

void CloneContext::Resolve() {
    // Resolving assigns Refs; keep this context from recording those assignments.
    currentContext = previous_;
    // A Ref whose target was not copied finds no match and keeps pointing at the original.
    for (auto& fixup : fixups_)
        for (auto& [source, copy] : map_)
            if (source == fixup.source) {
                fixup.apply(fixup.ref, copy);
                break;
            }
    fixups_.clear();
    currentContext = this;
}

}  // namespace engine
