/*
 * Drives pointer input through real frames and checks which object receives it. A raycast finds
 * the topmost target at a point, and the press goes to that object or to an ancestor with a
 * handler. Sibling order, canvas sorting, scale, visibility and raycast settings all change the
 * outcome, and the tests alter them between taps to show that the current state counts. The last
 * tests click objects by name, which must reach what a player could reach on screen and refuse the
 * rest.
 */
#include "engine/ui/ui_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Hides its own object when pressed, as a touch-to-start area does.
class HideOnPress : public Behaviour<HideOnPress>, public IPointerDownHandler {
  public:
    // Changes the very object that is being handled, so the input code must cope with a receiver
    // that turns inactive during its own call.
    void OnPointerDown(const PointerEventData&) override { gameObject().SetActive(false); }
};

using PointerInput = UiTest;

TEST_F(PointerInput, TheTopmostReceiverTakesThePress) {
    GameObject& canvas = MakeCanvas();
    // Buttons are 200 wide by default: "first" covers x 440 to 640 and "second" 490 to 690. A tap
    // at 600 lies in both and goes to the later sibling, while 460 lies in "first" alone.
    Button& first = MakeButton("first", canvas, {0, 0});
    MakeButton("second", canvas, {50, 0});  // later sibling, overlapping from x 590 to 640
    GameObject& panel = MakeRect("panel", canvas, {0, -300}, {400, 200});
    panel.AddComponent<Image>();
    panel.AddComponent<Button>().onClick.AddListener([this] { calls.push_back("panel.onClick"); });
    // Covers x 490 to 590 inside a panel from 340 to 740, so the tap 150 to the right of the
    // centre, at 690, misses it and lands on the panel.
    MakeButton("inner", panel, {0, 0}, {100, 50});

    Tap({600, 960});                    // both buttons
    Tap({460, 960});                    // only the first
    Tap(kCenter + Vector2(0, -300));    // the inner button, a child over its parent
    Tap(kCenter + Vector2(150, -300));  // the panel around it
    EXPECT_THAT(calls,
                ElementsAre("second.onClick", "first.onClick", "inner.onClick", "panel.onClick"));

    calls.clear();
    first.transform().SetAsLastSibling();  // drawn last now
    Tap({600, 960});
    EXPECT_THAT(calls, ElementsAre("first.onClick"));
}

TEST_F(PointerInput, ChangesBetweenPressesAreSeen) {
    GameObject& canvas = MakeCanvas();
    MakeButton("under", canvas);
    GameObject& left = MakeRect("left", canvas, {-300, 0}, {400, 400});
    GameObject& right = MakeRect("right", canvas, {300, 0}, {400, 400});
    MakeButton("below", left);
    // Lies exactly over "below", so hiding or moving it is what decides who gets the tap on the
    // left.
    Button& top = MakeButton("top", left);
    const Vector2 atLeft = kCenter + Vector2(-300, 0), atRight = kCenter + Vector2(300, 0);

    Tap(atLeft);
    top.gameObject().SetActive(false);
    Tap(atLeft);
    top.gameObject().SetActive(true);
    // With false, the local position is kept, so the button moves from the centre of "left" to the
    // centre of "right".
    top.transform().SetParent(&right.transform(), false);
    Tap(atLeft);
    Tap(atRight);
    EXPECT_THAT(calls, ElementsAre("top.onClick", "below.onClick", "below.onClick", "top.onClick"));

    calls.clear();
    world.DestroyImmediate(top.gameObject());
    // Nothing is left to hit here, because "right" is a bare rectangle without image or handler,
    // so this tap adds no call.
    Tap(atRight);
    // Has no rectangle yet and so cannot cover anything; the first centre tap still reaches
    // "under". Adding the components afterwards must be noticed by the next tap.
    GameObject& late = CreateGameObject("late", &canvas.transform());
    Tap(kCenter);
    late.AddComponent<RectTransform>().SetSizeDelta({1080, 1920});
    late.AddComponent<PointerRecorder>(&calls);
    Tap(kCenter);
    // Moved behind its siblings, so "under" is on top again.
    late.transform().SetAsFirstSibling();
    Tap(kCenter);
    EXPECT_THAT(calls, ElementsAre("under.onClick", "late.down", "late.click", "under.onClick"));
}

TEST_F(PointerInput, AHigherCanvasSortingOrderDrawsOverLaterCanvases) {
    GameObject& front = MakeCanvas("front");
    // The canvas "back" is made later and would otherwise draw on top; the order of 5 beats that.
    front.GetComponent<Canvas>()->SetSortingOrder(5);
    MakeButton("front button", front);
    GameObject& back = MakeCanvas("back");
    MakeButton("back button", back);

    Tap(kCenter);
    front.GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap(kCenter);
    // A disabled canvas and an inactive one both take no input, so the third tap leaves no trace
    // in the list.
    front.GetComponent<Canvas>()->SetEnabled(false);
    back.SetActive(false);
    Tap(kCenter);
    EXPECT_THAT(calls, ElementsAre("front button.onClick", "back button.onClick"));
}

TEST_F(PointerInput, WhatTheTopButtonLetsThrough) {
    struct Case {
        const char* what;
        std::function<void(Button& top, GameObject& holder)> change;
        // An empty list means the tap was swallowed: neither "top" nor "under" was clicked.
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"nothing changed", [](Button&, GameObject&) {}, {"top.onClick"}},
        {"top inactive",
         [](Button& top, GameObject&) { top.gameObject().SetActive(false); },
         {"under.onClick"}},
        {"holder scaled to 0",
         [](Button&, GameObject& holder) { holder.transform().SetLocalScale(Vector3(0)); },
         {"under.onClick"}},
        {"holder flat in y only",
         [](Button&, GameObject& holder) {
             // One flat axis is enough to leave the button without an area to hit.
             holder.transform().SetLocalScale({1, 0, 1});
         },
         {"under.onClick"}},
        {"top not interactable: swallowed",
         [](Button& top, GameObject&) { top.SetInteractable(false); },
         {}},
        {"top button disabled, its image still blocks",
         [](Button& top, GameObject&) { top.SetEnabled(false); },
         {}},
        {"top button disabled and its image not a raycast target",
         [](Button& top, GameObject&) {
             // Both steps are needed. With the button disabled alone, its image still stops the
             // press, as the case above shows.
             top.SetEnabled(false);
             top.GetComponent<Image>()->SetRaycastTarget(false);
         },
         {"under.onClick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives each case its own world, so widgets of earlier cases are gone. The helpers create
        // their objects in this newest world.
        World local;
        GameObject& canvas = MakeCanvas();
        MakeButton("under", canvas);
        GameObject& holder = MakeRect("holder", canvas, {0, 0}, {400, 400});
        Button& top = MakeButton("top", holder);
        c.change(top, holder);
        calls.clear();
        // Written out instead of calling Tap, since Tap would advance the fixture's world rather
        // than the local one.
        Pointer(InputEvent::Kind::PointerDown, kCenter);
        local.Frame(kFrame);
        Pointer(InputEvent::Kind::PointerUp, kCenter);
        local.Frame(kFrame);
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(PointerInput, AClickNeedsThePressAndTheReleaseOnTheSameReceiver) {
    GameObject& canvas = MakeCanvas();
    // A rectangle with a handler takes presses without needing an image.
    MakeRect("left", canvas, {-300, 0}).AddComponent<PointerRecorder>(&calls);
    MakeRect("right", canvas, {300, 0}).AddComponent<PointerRecorder>(&calls);

    Press(kCenter + Vector2(-300, 0));
    EXPECT_THAT(calls, ElementsAre("left.down"));
    // Released over another object, so neither side gets a click: "left" lacks the release and
    // "right" the press.
    Release(kCenter + Vector2(300, 0));
    Press(kCenter + Vector2(300, 0));
    Release(kCenter + Vector2(300, 0));
    Release(kCenter + Vector2(300, 0));  // a stray release clicks nothing
    EXPECT_THAT(calls, ElementsAre("left.down", "right.down", "right.click"));

    // Pressed and released within one frame.
    calls.clear();
    // Both events are fed before a single frame runs. They must be handled in order and not merged
    // into the final state.
    Pointer(InputEvent::Kind::PointerDown, kCenter + Vector2(-300, 0));
    Pointer(InputEvent::Kind::PointerUp, kCenter + Vector2(-300, 0));
    world.Frame(kFrame);
    EXPECT_THAT(calls, ElementsAre("left.down", "left.click"));
}

TEST_F(PointerInput, PressesOnALabelGoToItsButtonAndPanelsBlockWhatIsBehind) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas);
    // Being a child, the label is drawn over the button and is what the raycast hits. It has no
    // handler, so the press passes up to the button, although Raycast itself returns the label.
    GameObject& label = MakeRect("label", button.gameObject(), {0, 0}, {180, 80});
    label.AddComponent<Text>().SetText("GO");
    Tap(kCenter);
    EXPECT_EQ(UiRaycaster::Raycast(world, kCenter), label.GetComponent<RectTransform>());

    GameObject& cover = MakeRect("cover", canvas, {0, 0}, {1080, 1920});
    // Has no handler either, but nothing above it takes the press, so the second tap is lost. Only
    // the first and third taps click the button.
    cover.AddComponent<Image>().SetColor({0, 0, 0, 0.5f});
    Tap(kCenter);
    cover.GetComponent<Image>()->SetRaycastTarget(false);
    Tap(kCenter);
    EXPECT_THAT(calls, ElementsAre("button.onClick", "button.onClick"));
}

TEST_F(PointerInput, PointerOverReceiverIsTakenBeforeHandlersRun) {
    GameObject& canvas = MakeCanvas();
    MakeRect("backdrop", canvas, {0, 0}, {1080, 1920}).AddComponent<Image>();
    MakeRect("start area", canvas, {0, 0}, {1080, 1920}).AddComponent<HideOnPress>();
    auto& ui = world.Service<UiInput>();

    Press(kCenter);
    // Still true although the start area has hidden itself during this press: the answer was taken
    // before the handler ran. Game code asking in the same frame thus learns that the press
    // belonged to the UI.
    EXPECT_TRUE(ui.pointerOverReceiver());
    EXPECT_FALSE(world.Find("start area"));
    world.Frame(kFrame);  // held over the backdrop, which has no handler
    EXPECT_FALSE(ui.pointerOverReceiver());
    Release(kCenter);
    world.Frame(kFrame);
    EXPECT_FALSE(ui.pointerOverReceiver());
}

TEST_F(PointerInput, AFailingHandlerIsLoggedAndTheOthersStillRun) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas);
    button.onClick.AddListener([] { throw std::runtime_error("no ad service"); });
    // Added after the throwing listener, so it runs only if the exception is caught per listener
    // and not around the whole list.
    button.onClick.AddListener([this] { calls.push_back("after"); });
    Tap(kCenter);
    EXPECT_THAT(calls, ElementsAre("button.onClick", "after"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no ad service"));
}

using ClickByName = UiTest;

TEST_F(ClickByName, ClicksLikeAPlayerWould) {
    GameObject& canvas = MakeCanvas();
    MakeButton("go", canvas);
    Button& locked = MakeButton("locked", canvas, {0, 300});
    locked.SetInteractable(false);
    MakeButton("hidden", canvas, {0, -300}).gameObject().SetActive(false);
    Button& offer = MakeButton("offer", canvas, {0, 600});
    offer.transform().SetLocalScale(Vector3(0));  // waiting to pop in
    // At x 2540 its centre is far off the 1080 wide screen, where a player could not tap it.
    MakeButton("away", canvas, {2000, 0});
    MakeRect("start area", canvas, {0, -600}).AddComponent<PointerRecorder>(&calls);
    Button& labelled = MakeButton("labelled", canvas, {300, 0});
    // A label has no handler of its own; clicking it by name must click the button it sits on.
    MakeRect("labelled text", labelled.gameObject(), {0, 0}, {100, 40}).AddComponent<Text>();
    MakeRect("decoration", canvas, {-300, 0}).AddComponent<Image>();

    auto& ui = world.Service<UiInput>();
    // The test runs no frame between these calls and the check of the list, so a click by name
    // takes effect at once.
    EXPECT_TRUE(ui.ClickByName("go"));
    EXPECT_FALSE(ui.ClickByName("locked"));
    EXPECT_FALSE(ui.ClickByName("hidden"));
    EXPECT_FALSE(ui.ClickByName("offer"));
    EXPECT_FALSE(ui.ClickByName("away"));
    // An image without a handler is visible but takes no click, so the result is false, as it is
    // for a name that does not exist.
    EXPECT_FALSE(ui.ClickByName("decoration"));
    EXPECT_FALSE(ui.ClickByName("nobody"));
    EXPECT_TRUE(ui.ClickByName("start area"));
    EXPECT_TRUE(ui.ClickByName("labelled text"));
    EXPECT_THAT(calls, ElementsAre("go.onClick", "start area.down", "start area.click",
                                   "labelled.onClick"));

    calls.clear();
    offer.transform().SetLocalScale(Vector3(1));
    locked.SetInteractable(true);
    // The offer has its full size again, so the disabled canvas is the one thing left that can
    // refuse it.
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_FALSE(ui.ClickByName("offer"));
    canvas.GetComponent<Canvas>()->SetEnabled(true);
    EXPECT_TRUE(ui.ClickByName("offer"));
    EXPECT_TRUE(ui.ClickByName("locked"));
    EXPECT_THAT(calls, ElementsAre("offer.onClick", "locked.onClick"));
}

TEST_F(ClickByName, SkipsNamesakesThatCannotTakeTheClick) {
    GameObject& canvas = MakeCanvas();
    GameObject& shopPage = MakeRect("shop page", canvas);
    // Comes first and bears the same name, but cannot be clicked. The search must go on to the
    // next "buy" instead of giving up here.
    MakeButton("buy", shopPage).SetInteractable(false);
    GameObject& giftPage = MakeRect("gift page", canvas);
    // Both buttons would note "buy.onClick", so this extra listener tells which of them was
    // clicked.
    MakeButton("buy", giftPage, {0, 200}).onClick.AddListener([this] {
        calls.push_back("gift buy");
    });
    EXPECT_TRUE(world.Service<UiInput>().ClickByName("buy"));
    EXPECT_THAT(calls, ElementsAre("buy.onClick", "gift buy"));
}

}  // namespace
}  // namespace engine::test
