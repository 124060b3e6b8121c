/*
 * Feeds pointer events to the engine and runs a frame after each, then checks what DragReporter,
 * InputManager and MapPanController make of them. Handlers subscribed by the fixtures or the tests
 * collect taps, drag totals, increments and swipe directions in vectors. The screen size is set
 * before a component is created, because the pixel thresholds depend on it. The panning tests look
 * at the position of the moved object instead of events.
 */
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "kova/drag_reporter.h"
#include "kova/input_manager.h"
#include "kova/map_pan_controller.h"
#include "tests/kova/kova_fixture.h"

namespace KOVA::test {
namespace {

using ::testing::ElementsAre;
using Kind = engine::InputEvent::Kind;

class PointerTest : public KovaTest {
  protected:
    // The screen size is static state that outlives a test, so it is put back here for whichever
    // test runs next.
    ~PointerTest() override { engine::Screen::SetSize(1080, 1920); }
    // Running one frame per event makes every position a step of its own. Events fed together
    // would blur the per-frame increments and totals that the tests compare.
    void Send(Kind kind, glm::vec2 at) {
        engine::Input::Feed({kind, at, ""});
        Frames(1);
    }
    void Press(glm::vec2 at) { Send(Kind::PointerDown, at); }
    void Move(glm::vec2 at) { Send(Kind::PointerMove, at); }
    void Release(glm::vec2 at) { Send(Kind::PointerUp, at); }
};

class DragReporterTest : public PointerTest {
  protected:
    // The default height gives a 15 pixel threshold, on which the distances in the drag tests are
    // built. An angle of 0 lets a drag turn back without restarting, as the drag from 120 back to
    // 102 shows.
    DragReporter& MakeReporter(int screenHeight = 1800, float angleBreak = 0) {
        engine::Screen::SetSize(1080, screenHeight);
        auto& reporter = engine::CreateGameObject("drag").AddComponent<DragReporter>();
        reporter.angleBreak_degrees = angleBreak;
        reporter.onDrag_Total.Subscribe([this](glm::vec2 v) { totals.push_back(v); });
        reporter.onTap.Subscribe([this](glm::vec3 p) { taps.push_back(p); });
        // This frame passes before any input and before a test adds its own handlers, so it does
        // not enter their counts.
        Frames(1);
        return reporter;
    }
    std::vector<glm::vec2> totals;
    std::vector<glm::vec3> taps;
};

class DragThreshold : public DragReporterTest,
                      public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(DragThreshold, ScalesWithTheScreenHeight) {
    auto [height, expected] = GetParam();
    EXPECT_FLOAT_EQ(MakeReporter(height).minimalPixelCount, expected);
}

// The expected values are the height divided by 120: 1800 gives 15, 3600 gives 30 and 900 gives
// 7.5.
INSTANTIATE_TEST_SUITE_P(Heights, DragThreshold,
                         ::testing::Values(std::pair{1800, 15.0f}, std::pair{3600, 30.0f},
                                           std::pair{900, 7.5f}));

TEST_F(DragReporterTest, ShortPressAndReleaseIsATapWithoutDrag) {
    MakeReporter();
    Press({100, 100});
    // Ten pixels stay below the threshold of 15, so the release counts as a tap, reported at the
    // release point and not at the press.
    Move({110, 100});
    Release({110, 100});
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], glm::vec3(110, 100, 0));
    // Totals may still arrive while the drag is unconfirmed, but each has to be zero.
    for (glm::vec2 total : totals) EXPECT_EQ(total, glm::vec2(0));
}

TEST_F(DragReporterTest, DragReportsZeroUntilConfirmedThenRealValues) {
    DragReporter& reporter = MakeReporter();
    std::vector<glm::vec2> increments;
    reporter.onDrag_Incremental.Subscribe([&](glm::vec2 v) { increments.push_back(v); });
    Press({100, 100});
    Move({110, 100});
    EXPECT_EQ(totals.back(), glm::vec2(0));
    Move({120, 100});
    // The total is measured from the press, not from where the threshold was crossed: 120 - 100 =
    // 20. The increment is measured from the previous position: 120 - 110 = 10.
    EXPECT_EQ(totals.back(), glm::vec2(20, 0));
    EXPECT_EQ(increments.back(), glm::vec2(10, 0));
    Move({102, 100});  // back near the origin: still reported
    EXPECT_EQ(totals.back(), glm::vec2(2, 0));
    EXPECT_EQ(increments.back(), glm::vec2(-18, 0));
    Release({102, 100});
    EXPECT_EQ(taps.size(), 1u) << "a release near the origin counts as a tap";
    EXPECT_FALSE(reporter.currentDrag);
}

TEST_F(DragReporterTest, SharpTurnRestartsTheDragAtTheTurn) {
    DragReporter& reporter = MakeReporter(1800, 90);
    Press({100, 100});
    Move({140, 100});
    // The travel so far is (40, 0) and this step is (-20, 2). Their dot product is -800, and a
    // negative one means an angle above 90 degrees.
    Move({120, 102});  // 20 px back: more than 90 degrees from the travel so far
    ASSERT_TRUE(reporter.currentDrag);
    EXPECT_EQ(reporter.currentDrag->GetDragOrigin(), glm::vec2(120, 102));
    EXPECT_EQ(totals.back(), glm::vec2(20, 2)) << "the old drag reports the turning step";
    // This is 10 pixels from the new origin at (120, 102), below the threshold of 15.
    Move({110, 102});
    EXPECT_EQ(totals.back(), glm::vec2(0)) << "the new drag waits for its threshold";

    // The step (-20, 8) differs by about 22 degrees from the leftward travel, well under the limit
    // of 90.
    Move({90, 110});  // a slight turn keeps the drag
    EXPECT_EQ(reporter.currentDrag->GetDragOrigin(), glm::vec2(120, 102));
}

TEST_F(DragReporterTest, IdleFlagChangesOnceEachWay) {
    std::vector<bool> changes;
    // The event is static and outlives this test, while the handler refers to a local vector. The
    // id is kept so that the handler can be removed before the vector goes.
    int id = DragReporter::onIdleFlagChanged.Subscribe([&](bool idle) { changes.push_back(idle); });
    MakeReporter();
    Frames(200);
    EXPECT_TRUE(changes.empty()) << "it starts idle";
    Press({10, 10});
    Release({10, 10});
    EXPECT_THAT(changes, ElementsAre(false));
    Frames(170);  // under three seconds
    EXPECT_THAT(changes, ElementsAre(false));
    // With the 170 frames before, this makes 190, a little over three seconds at 60 frames per
    // second, so the flag turns idle here. The further 200 frames show that it is not reported
    // again.
    Frames(20);
    Frames(200);
    EXPECT_THAT(changes, ElementsAre(false, true));
    Press({10, 10});
    EXPECT_THAT(changes, ElementsAre(false, true, false));
    DragReporter::onIdleFlagChanged.Unsubscribe(id);
}

TEST_F(DragReporterTest, NoDragIsReportedEveryFrameWithoutAPress) {
    DragReporter& reporter = MakeReporter();
    int noDrags = 0, drags = 0;
    reporter.onNoDrag.Subscribe([&] { ++noDrags; });
    reporter.onDrag.Subscribe([&](const Drag&) { ++drags; });
    Frames(3);
    Press({1, 1});
    Frames(2);
    // The three frames before the press count as no drag. The press runs a frame of its own, so
    // with the two after it the drag count is three as well.
    EXPECT_EQ(noDrags, 3);
    EXPECT_EQ(drags, 3);
}

// Swipes

class SwipeTest : public PointerTest {
  protected:
    // Unlike MakeReporter, this runs no frame; the confirmation distance can be read as soon as
    // the component has been added.
    InputManager& MakeManager() {
        engine::Screen::SetSize(900, 1600);
        auto& manager = engine::CreateGameObject("swipes").AddComponent<InputManager>();
        manager.onSwipe.Subscribe([this](Dir d) { swipes.push_back(d); });
        return manager;
    }
    std::vector<Dir> swipes;
};

struct SwipeCase {
    const char* name;
    glm::vec2 move;
    std::vector<Dir> expected;
};

class SwipeDirection : public SwipeTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(SwipeDirection, QuickMoveGivesOneDirection) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(MakeManager().confirmationPixCount, 15);
    Press({300, 300});
    Move(glm::vec2(300, 300) + c.move);
    // Tripling the offset keeps the direction and must not add a second swipe. For too_short it
    // gives 12 pixels, still under the 15 needed.
    Move(glm::vec2(300, 300) + c.move * 3.0f);  // the touch decides once
    Release(glm::vec2(300, 300) + c.move * 3.0f);
    EXPECT_EQ(swipes, c.expected);
}

// A move of exactly 15 pixels is enough. The larger axis decides and a tie goes to the vertical
// one: (15, 15) is UP, while (-15, 14) is LEFT.
INSTANTIATE_TEST_SUITE_P(Moves, SwipeDirection,
                         ::testing::Values(SwipeCase{"right", {15, 0}, {Dir::RIGHT}},
                                           SwipeCase{"left", {-15, 0}, {Dir::LEFT}},
                                           SwipeCase{"up", {0, 15}, {Dir::UP}},
                                           SwipeCase{"down", {0, -15}, {Dir::DOWN}},
                                           SwipeCase{"diagonal_goes_vertical", {15, 15}, {Dir::UP}},
                                           SwipeCase{"mostly_left", {-15, 14}, {Dir::LEFT}},
                                           SwipeCase{"too_short", {4, 0}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwipeTest, SlowTouchIsUnrecognised) {
    MakeManager();
    Press({300, 300});
    Frames(30);  // 0.5 s still
    // The move is far longer than the confirmation distance, so the wait before it is what rules
    // the swipe out.
    Move({400, 300});
    Release({400, 300});
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(WarningCount("UnrecognizedInput"), 1);

    Press({300, 300});
    Move({330, 300});
    EXPECT_THAT(swipes, ElementsAre(Dir::RIGHT)) << "a new touch starts afresh";
}

// Map panning

TEST_F(PointerTest, FastPanIsCappedPerFrameAndStaysInBounds) {
    engine::Screen::SetSize(900, 1800);
    auto& reporter = engine::CreateGameObject("drag").AddComponent<DragReporter>();
    engine::GameObject& map = engine::CreateGameObject("map");
    auto& pan = engine::CreateGameObject("pan").AddComponent<MapPanController>();
    pan.dragReporter = &reporter;
    pan.dragTarget = &map.transform();
    pan.maxSpeed = 0.5f;
    // The first number limits x and the second limits z; upward drags on the screen move the map
    // along z, and its height stays 0.
    pan.positionRange = {3, 2};
    Frames(1);

    Press({0, 0});
    glm::vec3 last = map.transform().localPosition();
    for (int i = 1; i <= 40; ++i) {
        // Each step is 500 pixels long, enough to demand more than the cap allows. At up to 0.5
        // units a frame, 40 frames allow 20 units, while the corner (3, 2) is about 3.6 away.
        Move({i * 400.0f, i * 300.0f});
        glm::vec3 now = map.transform().localPosition();
        // The small margin absorbs float rounding in the subtraction and the length.
        EXPECT_LE(glm::length(now - last), 0.5f + 1e-5f);
        EXPECT_LE(now.x, 3);
        EXPECT_LE(now.z, 2);
        EXPECT_EQ(now.y, 0);
        last = now;
    }
    EXPECT_FLOAT_EQ(last.x, 3);
    EXPECT_FLOAT_EQ(last.z, 2);
    // This is the position of the last move, 40 * 400 and 40 * 300, so the release adds no travel
    // of its own.
    Release({16000, 12000});
    Frames(120);
    EXPECT_LT(glm::length(pan.velocity), 1e-3f) << "damped to rest";
}

TEST_F(PointerTest, FocusMovesToTheTargetKeepingHeightWithinBounds) {
    engine::GameObject& map = engine::CreateGameObject("map");
    map.transform().SetPosition({0, 5, 0});
    auto& pan = engine::CreateGameObject("pan").AddComponent<MapPanController>();
    pan.dragTarget = &map.transform();
    pan.positionRange = {10, 10};
    engine::GameObject& spot = engine::CreateGameObject("spot");
    spot.transform().SetPosition({4, -7, 30});
    // No reporter is set and no frame runs, so the move has to happen inside this call. From (4,
    // -7, 30) x is taken as it is, z is cut to the limit 10, and the map keeps its own height 5.
    pan.Focus(spot.transform());
    EXPECT_EQ(map.transform().position(), engine::Vector3(4, 5, 10));
}

}  // namespace
}  // namespace KOVA::test
