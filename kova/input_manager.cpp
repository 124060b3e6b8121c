/*
 * Feeds the pointer to one gesture at a time and raises onSwipe when it settles on a direction. A
 * press starts a new gesture and a release drops it, so a swipe has to be recognised before the
 * release.
 */
#include "kova/input_manager.h"

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"

namespace KOVA {

void InputManager::Awake() {
    instance = this;
    // With the default 15, a screen 1800 pixels wide needs 15 / 900 * 1800 = 30 pixels.
    confirmationPixCount = defPixCount / defWidth * static_cast<float>(engine::Screen::width());
}

void InputManager::Update() {
    const glm::vec2 pointer(engine::Input::mousePosition());
    if (engine::Input::GetMouseButtonDown(0))
        currentGesture.emplace(pointer, confirmationPixCount);
    else if (engine::Input::GetMouseButtonUp(0))
        currentGesture.reset();

    // A decided gesture stays stored until release, and this test stops it from firing again.
    if (!currentGesture || currentGesture->type != GestureType::PROCESSING) return;
    if (!currentGesture->ProcessInputAndReturn_IsReady(pointer)) return;
    switch (currentGesture->type) {
        case GestureType::SWIPE_UP:
            onSwipe.Invoke(Dir::UP);
            break;
        case GestureType::SWIPE_DOWN:
            onSwipe.Invoke(Dir::DOWN);
            break;
        case GestureType::SWIPE_LEFT:
            onSwipe.Invoke(Dir::LEFT);
            break;
        case GestureType::SWIPE_RIGHT:
            onSwipe.Invoke(Dir::RIGHT);
            break;
        default:
            engine::Log::Warning("UnrecognizedInput");
            break;
    }
}

}  // namespace KOVA
