/*
 * Tracks the enabled canvases and raises a version when they, or the activation of objects with a
 * RectTransform, change. RootCanvases filters and sorts afresh on each call, so a new sorting
 * order needs no notice here.
 */
#include "engine/ui/canvas_registry.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

CanvasRegistry::CanvasRegistry(World& world) : world_(world) {
    listener_ = world_.AddActivationListener([this](GameObject& object, bool) {
        if (RectTransform::Of(object)) Changed();
    });
}

CanvasRegistry::~CanvasRegistry() {
    // The listener captures this registry, so it must not outlive it.
    world_.RemoveActivationListener(listener_);
}

void CanvasRegistry::Add(Canvas& canvas) {
    // A canvas listed twice would also come twice out of RootCanvases.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
        canvases_.push_back(&canvas);
    Changed();
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    Changed();
}

std::vector<Canvas*> CanvasRegistry::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : canvases_)
        if (!canvas->destroyed() && canvas->isRootCanvas()) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return a->creationSequence() < b->creationSequence();
    });
    return roots;
}

}  // namespace engine
