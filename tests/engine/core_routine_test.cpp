/*
 * Checks how coroutines started on a component are resumed, awaited, stopped and cleaned up.
 * StartCoroutine runs the body at once up to its first wait; after that, world frames resume it
 * when the wait is over. The tests pass pointers into the coroutines, step frames of 1/60 s and
 * read the results from outside. A routine's life depends on its owner's object being active, not
 * on the component being enabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/time.h"
#include "tests/engine/core_fixture.h"

namespace engine::test {
namespace {

using Routines = CoreTest;

// An empty component, needed because a coroutine has to have an owner.
struct Runner : Behaviour<Runner> {};

// Waits in game time but notes unscaled time, so the result shows how many real seconds the wait
// took.
Routine WaitThenMark(float seconds, float* resumedAt) {
    co_await WaitForSeconds(seconds);
    *resumedAt = Time::unscaledTime();
}

// A negative expectation means the routine must never resume.
struct ScaleCase {
    float timeScale;
    float expectedRealSeconds;
};

class RoutineTimeScale : public CoreTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineTimeScale, GameTimeWaitStretchesWithTheTimeScale) {
    auto [scale, expected] = GetParam();
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    Time::SetTimeScale(scale);
    float resumedAt = -1;
    runner.StartCoroutine(WaitThenMark(1.0f, &resumedAt));
    // 400 frames are about 6.7 s, enough for the longest wait: 1 s of game time at scale 0.2 takes
    // 1 / 0.2 = 5 s.
    Frames(400);
    if (expected < 0) {
        EXPECT_EQ(resumedAt, -1) << "time stands still at scale 0";
    } else {
        EXPECT_NEAR(resumedAt, expected, 1.5 / 60);
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 1.0f}, ScaleCase{0.2f, 5.0f},
                                           ScaleCase{0.0f, -1.0f}));

TEST_F(Routines, RealTimeWaitIgnoresTheTimeScale) {
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    Time::SetTimeScale(0);
    bool done = false;
    // The flag is a parameter, not a capture. Parameters are copied into the coroutine's frame,
    // whereas captures live in the lambda object, which is gone after this statement while the
    // coroutine is still waiting.
    runner.StartCoroutine([](bool* flag) -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        *flag = true;
    }(&done));
    // Half a second is 30 frames. Checking after 29 and after 31 leaves a frame of slack for
    // rounding.
    Frames(29);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(Routines, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    int steps = 0;
    runner.StartCoroutine([](int* count) -> Routine {
        for (;;) {
            ++*count;
            co_await NextFrame();
        }
    }(&steps));
    EXPECT_EQ(steps, 1);
    Frames(3);
    EXPECT_EQ(steps, 4);
}

// The inner routine starts inside the same StartCoroutine call, with no frame between. The outer
// one goes on after the inner has finished, well within 40 frames (0.67 s).
TEST_F(Routines, AwaitingAnotherRoutineRunsItToItsEnd) {
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    std::vector<std::string> order;
    auto inner = [](std::vector<std::string>* out) -> Routine {
        out->push_back("inner start");
        co_await WaitForSeconds(0.5f);
        out->push_back("inner end");
    };
    runner.StartCoroutine([](std::vector<std::string>* out, auto inner) -> Routine {
        out->push_back("outer start");
        co_await inner(out);
        out->push_back("outer end");
    }(&order, inner));
    EXPECT_EQ(order, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(40);
    EXPECT_EQ(order,
              (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(Routines, WaitUntilAndWaitWhileFollowTheirCondition) {
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    bool gate = false;
    int stage = 0;
    runner.StartCoroutine([](bool* open, int* at) -> Routine {
        co_await WaitUntil([open] { return *open; });
        *at = 1;
        co_await WaitWhile([open] { return *open; });
        *at = 2;
    }(&gate, &stage));
    Frames(5);
    EXPECT_EQ(stage, 0);
    gate = true;
    Frames(1);
    EXPECT_EQ(stage, 1);
    Frames(3);
    EXPECT_EQ(stage, 1);
    gate = false;
    Frames(1);
    EXPECT_EQ(stage, 2);
}

// Each counter reaches 1 at the start and 3 after two frames. A gets one more resume before its
// destruction takes effect, giving 4. B ends at once when deactivated and stays at 3, since
// activating the object again does not revive it.
TEST_F(Routines, EndWithTheOwnerDestroyedOrDeactivated) {
    auto counter = [](int* count) -> Routine {
        for (;;) {
            ++*count;
            co_await NextFrame();
        }
    };
    GameObject& a = CreateGameObject("a");
    GameObject& b = CreateGameObject("b");
    int countA = 0, countB = 0;
    a.AddComponent<Runner>().StartCoroutine(counter(&countA));
    auto handle = b.AddComponent<Runner>().StartCoroutine(counter(&countB));
    Frames(2);
    Destroy(a);  // at the end of the next frame, which still resumes it
    b.SetActive(false);
    EXPECT_FALSE(handle.running());
    Frames(3);
    b.SetActive(true);
    Frames(3);
    EXPECT_EQ(countA, 4);
    EXPECT_EQ(countB, 3);
    EXPECT_EQ(world.routines().count(), 0u);
}

// Unlike deactivating the object, disabling the component leaves the count rising: 1 at the start
// plus 2 frames.
TEST_F(Routines, DisablingTheComponentKeepsItsRoutinesRunning) {
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    int count = 0;
    runner.StartCoroutine([](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }(&count));
    runner.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(count, 3);
}

// A routine that throws is logged and dropped, so the world's count falls to 0 just as it does for
// a stopped one.
TEST_F(Routines, StoppedRoutineNeverResumesAndAFailingOneIsLogged) {
    auto& runner = CreateGameObject("r").AddComponent<Runner>();
    int count = 0;
    auto handle = runner.StartCoroutine([](int* n) -> Routine {
        for (;;) {
            ++*n;
            co_await NextFrame();
        }
    }(&count));
    runner.StopCoroutine(handle);
    Frames(2);
    EXPECT_EQ(count, 1);

    runner.StartCoroutine([]() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("bad step");
    }());
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad step"));
    EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(Routines, CannotStartOnAnInactiveObject) {
    GameObject& object = CreateGameObject("off");
    auto& runner = object.AddComponent<Runner>();
    object.SetActive(false);
    bool ran = false;
    auto handle = runner.StartCoroutine([](bool* flag) -> Routine {
        *flag = true;
        // This makes the lambda a coroutine. Without it the body would run as an ordinary function
        // when called, before StartCoroutine could refuse it.
        co_return;
    }(&ran));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "inactive"));
}

}  // namespace
}  // namespace engine::test
