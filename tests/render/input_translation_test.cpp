/*
 * Feeds hand-built SDL events to an EventTranslator and checks the WindowEvents that come out:
 * pointer and key input, pause changes, resizing and quitting. Small builders make the events, and
 * the fixture's Translate runs a list of them in order into one fresh result. The translator
 * itself lives for the whole test, so what it remembers, such as being paused, carries from one
 * Translate call to the next. Expected positions are in pixels with y running up from the bottom,
 * the reverse of SDL.
 */
#include "render/input_translation.h"

#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

#include <cstring>

namespace render::test {
namespace {

using Kind = engine::InputEvent::Kind;

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    // SDL_Event is a union, so the whole of it is zeroed first: a field that is not set below then
    // reads as zero instead of as stack garbage.
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    // Motion and button events keep their coordinates in different union members, so the type
    // decides which one is filled. The button argument has no effect on a motion event.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event WindowChange(SDL_WindowEventID what) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class EventTranslatorTest : public ::testing::Test {
  protected:
    // Window and drawable get the same size, so one point is one pixel and the expected positions
    // differ from the event's only by the flip of y.
    EventTranslatorTest() { translator.SetSizes(540, 960, 540, 960); }
    WindowEvents Translate(std::initializer_list<SDL_Event> events) {
        WindowEvents out;
        for (const SDL_Event& e : events) translator.Translate(e, out);
        return out;
    }
    EventTranslator translator;
};

TEST(WindowToScreenTest, FlipsYAndScalesToPixels) {
    // The top row, 0, becomes the last pixel row: 960 - 1 - 0 = 959. The flip follows the scaling,
    // which is why the high-density case below expects 1919, where doubling an already flipped 959
    // would give 1918.
    EXPECT_EQ(WindowToScreen(0, 0, 540, 960, 540, 960), glm::vec2(0, 959));
    EXPECT_EQ(WindowToScreen(539, 959, 540, 960, 540, 960), glm::vec2(539, 0));
    // A high-density screen: two pixels a point.
    EXPECT_EQ(WindowToScreen(100, 0, 540, 960, 1080, 1920), glm::vec2(200, 1919));
}

TEST_F(EventTranslatorTest, TheLeftButtonIsThePointer) {
    WindowEvents out = Translate({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20),
                                  Mouse(SDL_MOUSEMOTION, 30, 40), Mouse(SDL_MOUSEBUTTONUP, 30, 40),
                                  Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)});
    // Four events go in but three inputs come out, as the press of the right button is dropped.
    ASSERT_EQ(out.input.size(), 3u);
    EXPECT_EQ(out.input[0].kind, Kind::PointerDown);
    // 959 - 20 = 939, and for the release 959 - 40 = 919.
    EXPECT_EQ(out.input[0].position, glm::vec2(10, 939));
    EXPECT_EQ(out.input[1].kind, Kind::PointerMove);
    EXPECT_EQ(out.input[2].kind, Kind::PointerUp);
    EXPECT_EQ(out.input[2].position, glm::vec2(30, 919));
}

TEST_F(EventTranslatorTest, ATouchCountsOnceAndOnlyTheFirstFinger) {
    // Finger 7 lands first and owns the pointer until it lifts. Finger 8 is ignored throughout,
    // even when it lifts, or the pointer would be released while 7 is still down. The mouse press
    // marked SDL_TOUCH_MOUSEID is the one SDL makes up from the touch, and counting it would press
    // twice.
    WindowEvents out = Translate({
        Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
        Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f),
        Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
        Finger(SDL_FINGERUP, 8, 0.8f, 0.8f),
        Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
    });
    ASSERT_EQ(out.input.size(), 3u);
    EXPECT_EQ(out.input[0].kind, Kind::PointerDown);
    // Finger coordinates are fractions of the window: 0.5 * 540 = 270, and a quarter of the way
    // down is 960 - 240 = 720. No 1 is taken off here, unlike for the mouse.
    EXPECT_EQ(out.input[0].position, glm::vec2(270, 720));
    EXPECT_EQ(out.input[1].kind, Kind::PointerMove);
    EXPECT_EQ(out.input[1].position, glm::vec2(270, 480));
    EXPECT_EQ(out.input[2].kind, Kind::PointerUp);
}

TEST_F(EventTranslatorTest, KeysGoByNameWithoutRepeats) {
    WindowEvents out = Translate({Key(SDL_KEYDOWN, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_SPACE, true),
                                  Key(SDL_KEYUP, SDLK_SPACE), Key(SDL_KEYDOWN, SDLK_a),
                                  Key(SDL_KEYDOWN, SDLK_ESCAPE)});
    // The held space bar's repeat, the second event, gives no input, so index 1 is already the
    // release.
    ASSERT_EQ(out.input.size(), 4u);
    EXPECT_EQ(out.input[0].kind, Kind::KeyDown);
    EXPECT_EQ(out.input[0].key, "space");
    EXPECT_EQ(out.input[1].kind, Kind::KeyUp);
    EXPECT_EQ(out.input[2].key, "a");
    EXPECT_EQ(out.input[3].key, "escape");
}

TEST_F(EventTranslatorTest, MinimisingPausesOnceAndRestoringResumes) {
    // Both events go through in a single batch, so the second must not disturb the change that the
    // first has reported.
    WindowEvents minimised = Translate(
        {WindowChange(SDL_WINDOWEVENT_MINIMIZED), WindowChange(SDL_WINDOWEVENT_MINIMIZED)});
    // The result's paused is optional: holding a value means the state changed, and the value says
    // which way. The assertion guards the dereference on the next line.
    ASSERT_TRUE(minimised.paused);
    EXPECT_TRUE(*minimised.paused);
    EXPECT_TRUE(translator.paused());
    WindowEvents again = Translate({WindowChange(SDL_WINDOWEVENT_MINIMIZED)});
    // The translator is still paused from the batch before, so the fresh result reports no change.
    EXPECT_FALSE(again.paused);
    WindowEvents restored = Translate({WindowChange(SDL_WINDOWEVENT_RESTORED)});
    ASSERT_TRUE(restored.paused);
    EXPECT_FALSE(*restored.paused);
    // Restoring a window that was never minimised tells the game nothing.
    EXPECT_FALSE(Translate({WindowChange(SDL_WINDOWEVENT_RESTORED)}).paused);
}

// A browser tab sent to the background hides the canvas without minimising anything.
TEST_F(EventTranslatorTest, HidingPausesAndShowingResumes) {
    WindowEvents hidden = Translate({WindowChange(SDL_WINDOWEVENT_HIDDEN)});
    ASSERT_TRUE(hidden.paused);
    EXPECT_TRUE(*hidden.paused);
    // Hiding leaves the same paused state behind as minimising, and being shown ends it.
    WindowEvents shown = Translate({WindowChange(SDL_WINDOWEVENT_SHOWN)});
    ASSERT_TRUE(shown.paused);
    EXPECT_FALSE(*shown.paused);
    // The window showing itself at start-up tells the game nothing.
    EXPECT_FALSE(Translate({WindowChange(SDL_WINDOWEVENT_SHOWN)}).paused);
}

TEST_F(EventTranslatorTest, ClosingAndResizingAreReported) {
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    WindowEvents out = Translate({WindowChange(SDL_WINDOWEVENT_SIZE_CHANGED), quit});
    EXPECT_TRUE(out.quit);
    EXPECT_TRUE(out.resized);
    // Neither event counts as input; they only set their flags.
    EXPECT_TRUE(out.input.empty());
}

}  // namespace
}  // namespace render::test
