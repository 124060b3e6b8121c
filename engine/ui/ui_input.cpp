/*
 * Turns each frame's mouse state into pointer-down and click calls on UI components. The
 * constructor registers an input-phase step that raycasts the pointer; Press stores the click
 * handler found there, and Release fires it only if the pointer still resolves to the same one.
 * The by-name path searches the world's objects instead of raycasting and sends both events at
 * once, leaving the stored press alone. Both paths end in Deliver, which tests the handler again
 * and logs the exceptions its hook throws.
 */
#include "engine/ui/ui_input.h"

#include <exception>
#include <string>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

enum class Kind { Down, Click };

// Can take the event now; a button that is not interactable swallows it.
bool Takes(const Component* handler) {
    if (!handler || !handler->alive() || !handler->isActiveAndEnabled()) return false;
    if (auto* button = dynamic_cast<const Button*>(handler)) return button->IsInteractable();
    return true;
}

bool Deliver(Component* handler, Kind kind, Vector2 position) {
    // Tested at delivery because a hook that ran just before may have destroyed or disabled this
    // handler. The result says whether the hook was called, not whether it succeeded.
    if (!Takes(handler)) return false;
    PointerEventData event{position};
    const char* hook = kind == Kind::Down ? "OnPointerDown" : "OnPointerClick";
    World::ContextScope scope(handler->handle());
    try {
        // The casts sit inside the try: a component without the interface makes the reference cast
        // throw std::bad_cast, which is logged like a failing hook.
        if (kind == Kind::Down)
            dynamic_cast<IPointerDownHandler&>(*handler).OnPointerDown(event);
        else
            dynamic_cast<IPointerClickHandler&>(*handler).OnPointerClick(event);
    } catch (const std::exception& error) {
        Log::Error("\"" + handler->gameObject().name() + "\" " + hook + " failed: " + error.what());
    } catch (...) {
        Log::Error("\"" + handler->gameObject().name() + "\" " + hook +
                   " failed with an unknown exception");
    }
    return true;
}

// The screen point a player would tap on the object, if one can reach it at all.
bool TapPoint(const RectTransform& rect, Vector2& point) {
    const RectTransform* top = &rect;
    for (Transform* up = rect.transform().parent(); up; up = up->parent()) {
        const RectTransform* above = RectTransform::Of(up->gameObject());
        if (!above) break;
        top = above;
    }
    Canvas* canvas = Canvas::Of(top->gameObject());
    if (!canvas || !canvas->isActiveAndEnabled()) return false;
    UiMatrix m = rect.ScreenMatrix();
    UiRect own = rect.rect();
    if (m.IsFlat() || own.width <= 0 || own.height <= 0) return false;
    point = m.Apply(own.center());
    UiRect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    // Contains is half-open: on a screen 1080 wide, x = 0 passes and x = 1080 does not.
    return screen.Contains(point);
}

}  // namespace

UiInput::UiInput(World& world) : world_(world) {
    system_ = world_.AddSystem(FramePhase::Input, [this] { OnInputStep(); });
}

UiInput::~UiInput() {
    world_.RemoveSystem(system_);
}

void UiInput::OnInputStep() {
    bool down = Input::GetMouseButtonDown(), up = Input::GetMouseButtonUp();
    bool held = Input::GetMouseButton();
    pointerOverReceiver_ = false;
    if (!down && !up && !held) return;
    glm::vec3 mouse = Input::mousePosition();
    Vector2 position{mouse.x, mouse.y};
    RectTransform* hit = UiRaycaster::Raycast(world_, position);
    pointerOverReceiver_ =
        UiRaycaster::DownHandlerFor(hit) != nullptr || UiRaycaster::ClickHandlerFor(hit) != nullptr;
    // Both in one frame: still held means the earlier press ended and a new one began.
    // The first handler may change the UI, so the second step looks again.
    if (down && up) {
        // Not held means a whole tap fitted into this frame, so the press is handled first and the
        // release can then click it.
        if (held) {
            Release(hit, position);
            Press(UiRaycaster::Raycast(world_, position), position);
        } else {
            Press(hit, position);
            Release(UiRaycaster::Raycast(world_, position), position);
        }
        return;
    }
    if (down) Press(hit, position);
    if (up) Release(hit, position);
}

void UiInput::Press(RectTransform* hit, Vector2 position) {
    // Stored before the down hook runs, so changes that hook makes to the UI cannot alter which
    // handler owns the press; a press on nothing stores null.
    pressed_ = UiRaycaster::ClickHandlerFor(hit);
    Deliver(UiRaycaster::DownHandlerFor(hit), Kind::Down, position);
}

const GameObject* UiInput::pressedObject() const {
    const Component* pressed = pressed_.get();
    return pressed ? &pressed->gameObject() : nullptr;
}

void UiInput::Release(RectTransform* hit, Vector2 position) {
    Component* pressed = pressed_.get();
    // Cleared before the click is delivered, so pressedObject is already null inside the hook and
    // one press clicks at most once.
    pressed_.Reset();
    if (!pressed) return;
    // Handlers are compared, not hit objects: pressing a label and releasing on its button's
    // background still clicks when both lead to the same handler.
    if (UiRaycaster::ClickHandlerFor(hit) == pressed) Deliver(pressed, Kind::Click, position);
}

std::optional<UiInput::Clickable> UiInput::FindClickable(std::string_view name) {
    for (GameObject* object : world_.Objects()) {
        if (object->name() != name || !object->activeInHierarchy()) continue;
        RectTransform* rect = RectTransform::Of(*object);
        Vector2 point;
        if (!rect || !TapPoint(*rect, point)) continue;
        Component* down = UiRaycaster::DownHandlerFor(rect);
        Component* click = UiRaycaster::ClickHandlerFor(rect);
        if (!Takes(down) && !Takes(click)) continue;
        return Clickable{down, click, point};
    }
    return std::nullopt;
}

bool UiInput::ClickByName(std::string_view name) {
    auto found = FindClickable(name);
    if (!found) return false;
    // The down hook may destroy the click handler; the Ref then yields null and Deliver skips it,
    // yet the call still returns true.
    Ref<Component> clickRef(found->click);
    Deliver(found->down, Kind::Down, found->point);
    Deliver(clickRef.get(), Kind::Click, found->point);
    return true;
}

std::optional<Vector2> UiInput::TapPointFor(std::string_view name) {
    auto found = FindClickable(name);
    if (!found) return std::nullopt;
    return found->point;
}

}  // namespace engine
