#include "engine/ui/ui_show_trace.h"

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/ui/rect_transform.h"

namespace engine {

UiShowTrace::UiShowTrace(World& world) : world_(world) {
    listener_ = world_.AddActivationListener([](GameObject& object, bool active) {
        const RectTransform* rect = RectTransform::Of(object);
        if (!rect || !rect->awakened() || rect->destroying()) return;
        Trace::Emit("ui", {{"name", object.name()}, {"shown", active}});
    });
}

UiShowTrace::~UiShowTrace() {
    world_.RemoveActivationListener(listener_);
}

}  // namespace engine
