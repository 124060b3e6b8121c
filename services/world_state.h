#pragma once
// Where a stand-in keeps its run state: in the current world, so every world starts fresh
// and nothing a handler captured outlives the world it was made in. Without a world the
// state is a process-wide one whose timed work never runs.
#include "engine/core/world.h"

namespace services::detail {

template <class T>
T& Fallback() {
    static T state;
    return state;
}

template <class T>
T& Current() {
    if (auto* world = engine::World::TryCurrent()) return world->Service<T>();
    return Fallback<T>();
}

// Forgets the run state of the current world (if any) and of the fallback.
template <class T>
void ResetState() {
    Fallback<T>().Reset();
    if (auto* world = engine::World::TryCurrent())
        if (auto* state = world->FindService<T>()) state->Reset();
}

}  // namespace services::detail
