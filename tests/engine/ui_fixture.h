/*
 * Gives the UI tests a fresh world per test, builders for canvases, rectangles and buttons, and
 * ways to feed pointer events. Widgets write what happens to them into the shared list of calls,
 * which a test then compares with the order it expects. Pointer events are queued first and take
 * effect in the next world frame, so a tap made here lasts two frames. An object placed at (x, y)
 * under a full-screen canvas is tapped at the screen centre plus (x, y).
 */
#pragma once
// A world with a canvas on a 1080 x 1920 screen and helpers to build widgets and tap them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace engine::test {

// Notes "<object>.down" and "<object>.click" for the pointer events it receives.
class PointerRecorder : public Behaviour<PointerRecorder>,
                        public IPointerDownHandler,
                        public IPointerClickHandler {
  public:
    // Without a list the recorder still receives events but notes nothing.
    PointerRecorder() = default;
    explicit PointerRecorder(std::vector<std::string>* out) : out_(out) {}
    void OnPointerDown(const PointerEventData&) override { Note("down"); }
    void OnPointerClick(const PointerEventData&) override { Note("click"); }

  private:
    void Note(const char* what) {
        if (out_) out_->push_back(gameObject().name() + "." + what);
    }
    // Not owned. The list must outlive the recorder, as the fixture's own list does by being
    // declared before the world.
    std::vector<std::string>* out_ = nullptr;
};

class UiTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // The screen size is shared by the whole program, so it is set before a test and restored
    // after it, in case the test changed it.
    UiTest() { Screen::SetSize(1080, 1920); }
    ~UiTest() override { Screen::SetSize(1080, 1920); }

    GameObject& MakeCanvas(std::string name = "Canvas") {
        GameObject& object = CreateGameObject(std::move(name));
        object.AddComponent<Canvas>();
        return object;
    }

    // A centre-anchored rectangle at `position` (canvas units from the parent's centre).
    GameObject& MakeRect(std::string name, GameObject& parent, Vector2 position = {0, 0},
                         Vector2 size = {200, 100}) {
        GameObject& object = CreateGameObject(std::move(name), &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return object;
    }

    // An image and a button whose clicks are noted as "<name>.onClick".
    Button& MakeButton(std::string name, GameObject& parent, Vector2 position = {0, 0},
                       Vector2 size = {200, 100}) {
        // The name is copied here rather than moved, because the listener below still needs it.
        GameObject& object = MakeRect(name, parent, position, size);
        // The image is the surface that catches the pointer. Disabling the button alone leaves it
        // blocking what lies behind.
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.AddListener([this, name] { calls.push_back(name + ".onClick"); });
        return button;
    }

    // Only feeds the event. Call it directly, followed by a single frame, to get several events
    // into that frame.
    void Pointer(InputEvent::Kind kind, Vector2 at) {
        InputEvent event;
        event.kind = kind;
        event.position = at;
        Input::Feed(event);
    }
    void Press(Vector2 at) {
        // The event must be fed before the frame that is to handle it.
        Pointer(InputEvent::Kind::PointerDown, at);
        world.Frame(kFrame);
    }
    void Release(Vector2 at) {
        Pointer(InputEvent::Kind::PointerUp, at);
        world.Frame(kFrame);
    }
    void Tap(Vector2 at) {
        Press(at);
        Release(at);
    }

    // Screen centre of the 1080 x 1920 screen.
    static constexpr Vector2 kCenter{540, 960};

    // Members are destroyed in reverse order, so the list and the log capture outlive the world,
    // whose listeners and recorders refer to the list.
    std::vector<std::string> calls;
    LogCapture log;
    World world;
};

}  // namespace engine::test
