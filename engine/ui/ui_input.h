#pragma once
// Sends the pointer to the UI: at each frame's input step a press goes to the pointer-down
// handler of the topmost object under it, and a release on the object the press began on
// is a click.
#include <optional>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Component;
class RectTransform;

class UiInput final : public WorldService {
  public:
    explicit UiInput(World& world);
    ~UiInput() override;
    UiInput(const UiInput&) = delete;
    UiInput& operator=(const UiInput&) = delete;

    // Clicks the first active object of that name that would take a click, as a player
    // tapping its centre would: it must be on screen under an active canvas, not scaled to
    // 0, and its handler enabled (and a button interactable). Objects drawn over it are not
    // in the way. The press goes to its pointer-down handler, then the click to its click
    // handler. False when no such object takes it.
    bool ClickByName(std::string_view name);
    // The screen point ClickByName would click at; nothing when no object would take it.
    std::optional<Vector2> TapPointFor(std::string_view name);

    // Whether the pointer, while pressed, was over an object with a pointer handler at this
    // frame's input step (before any handler ran); runner controls use it to leave presses
    // that begin on buttons alone.
    bool pointerOverReceiver() const { return pointerOverReceiver_; }

    // The object whose click handler holds the press now, until the pointer is released;
    // null when none does. A renderer draws it pressed.
    const GameObject* pressedObject() const;

  private:
    struct Clickable {
        Component* down;
        Component* click;
        Vector2 point;
    };
    std::optional<Clickable> FindClickable(std::string_view name);
    void OnInputStep();
    void Press(RectTransform* hit, Vector2 position);
    void Release(RectTransform* hit, Vector2 position);

    World& world_;
    int system_ = 0;
    Ref<Component> pressed_;  // click handler under the press, waiting for the release
    bool pointerOverReceiver_ = false;
};

}  // namespace engine
