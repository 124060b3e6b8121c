/*
 * Listens to the world's activation changes from construction to destruction and emits a "ui"
 * trace record for those that concern a live UI object.
 */
#include "engine/ui/ui_show_trace.h"

#include "engine/core/game_object.h"
#include "engine/core/trace.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

UiShowTrace::UiShowTrace(World& world) : world_(world) {
    listener_ = world_.AddActivationListener([](GameObject& object, bool active) {
        const RectTransform* rect = RectTransform::Of(object);
        if (!rect || !rect->awakened() || rect->destroying()) return;
        TraceRecord fields{{"name", object.name()}, {"shown", active}};
        // A label shown says what it reads.
        if (const Text* label = active ? object.GetComponent<Text>() : nullptr)
            fields["text"] = label->text();
        Trace::Emit("ui", std::move(fields));
    });
}

// listener_ holds the id AddActivationListener returned; without the removal the world would keep
// calling the lambda after this service has gone.
UiShowTrace::~UiShowTrace() {
    world_.RemoveActivationListener(listener_);
}

}  // namespace engine
