#pragma once
// Calls a component's hook the way the engine does: in the component's context, with a
// failure logged under the class and hook name so the frame goes on.
#include <exception>
#include <string>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// The component's class name, demangled.
std::string ClassNameOf(const Component& component);

template <class F>
void InvokeHook(Component& component, const char* hook, F&& call) {
    World::ContextScope scope(component.handle());
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(ClassNameOf(component) + "." + hook + " failed: " + error.what());
    } catch (...) {
        Log::Error(ClassNameOf(component) + "." + hook + " failed with an unknown exception");
    }
}

}  // namespace engine
