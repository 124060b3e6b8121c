/*
 * Works out how many screen pixels one canvas unit covers and lays the canvas rectangle over the
 * screen at that scale. Awake makes sure a RectTransform exists before the first Fit, and enabling
 * or disabling enters or removes the canvas in the world's CanvasRegistry. The setters only store
 * values, so a change reaches the rectangle at the next Fit.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_registry.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

Vector2 ScreenSize() {
    // A broken screen size from outside must not turn the layout into infinities.
    return {static_cast<float>(std::max(1, Screen::width())),
            static_cast<float>(std::max(1, Screen::height()))};
}

}  // namespace

void Canvas::SetReferenceResolution(Vector2 resolution) {
    // Negated so that NaN is refused too; scaleFactor divides by both values.
    if (!(resolution.x >= 1 && resolution.y >= 1)) {
        Log::Warning("Canvas \"" + gameObject().name() + "\": reference resolution " +
                     std::to_string(resolution.x) + " x " + std::to_string(resolution.y) +
                     " is not a screen size; keeping " + std::to_string(referenceResolution_.x) +
                     " x " + std::to_string(referenceResolution_.y));
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    matchWidthOrHeight_ = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
}

// On a 1080 x 2400 screen with a 1080 x 1920 reference the log ratios are 0 and about 0.32. Match
// 0 gives 1, match 1 gives 1.25 and match 0.5 about 1.12; expanded, the smaller ratio gives 1.
float Canvas::scaleFactor() const {
    Vector2 screen = ScreenSize();
    float byWidth = std::log2(screen.x / referenceResolution_.x);
    float byHeight = std::log2(screen.y / referenceResolution_.y);
    if (expand_) return std::exp2(std::min(byWidth, byHeight));
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight_);
}

bool Canvas::isRootCanvas() const {
    Transform* parent = transform().parent();
    return !parent || !RectTransform::Of(parent->gameObject());
}

Canvas* Canvas::Of(const GameObject& object) {
    const auto& components = object.components();
    for (std::size_t i = 1; i < components.size(); ++i) {  // the Transform comes first
        const Component& component = *components[i];
        // Canvas is final, so the exact type test misses none and makes the cast valid.
        if (typeid(component) == typeid(Canvas) && !component.destroyed())
            return static_cast<Canvas*>(components[i].get());
    }
    return nullptr;
}

void Canvas::Fit() const {
    RectTransform* rect = RectTransform::Of(gameObject());
    if (!rect) return;
    Vector2 screen = ScreenSize();
    float scale = scaleFactor();
    rect->PlaceOnScreen(screen * 0.5f, screen / scale, scale);
}

void Canvas::Awake() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
    Fit();
}

void Canvas::OnEnable() {
    World::Current().Service<CanvasRegistry>().Add(*this);
}

void Canvas::OnDisable() {
    if (auto* registry = World::Current().FindService<CanvasRegistry>()) registry->Remove(*this);
}

}  // namespace engine
