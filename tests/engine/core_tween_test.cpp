/*
 * Checks easing curves as plain functions, then tweens and sequences running inside the fixture's
 * world. A typical test creates an object, starts a tween on its transform, steps the world with
 * Frames and reads back the transform or a list filled by callbacks. The expected values rest on
 * steps of 1/60 s, so 30 frames are half a second. Several tests run a frame or more past the
 * nominal end, so they don't depend on sixty float steps adding up to exactly one second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/tween.h"
#include "tests/engine/core_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using Tweens = CoreTest;

TEST(Ease, DefaultOutQuadAndTheNamedCurves) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // OutQuad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375, and InQuart is t^4. The last
    // two rows pass t outside 0..1 and expect the end values, so the input has to be clamped:
    // unclamped, InQuart at 2 would give 16.
    for (auto [ease, t, expected] :
         {Case{Ease::OutQuad, 0.0f, 0.0f}, Case{Ease::OutQuad, 0.25f, 0.4375f},
          Case{Ease::OutQuad, 0.5f, 0.75f}, Case{Ease::OutQuad, 1.0f, 1.0f},
          Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuart, 0.5f, 0.0625f},
          Case{Ease::InQuart, 2.0f, 1.0f}, Case{Ease::OutQuad, -1.0f, 0.0f}})
        EXPECT_NEAR(Evaluate(ease, t), expected, 1e-6) << static_cast<int>(ease) << " at " << t;
}

TEST_F(Tweens, ScaleUsesOutQuadByDefault) {
    GameObject& panel = CreateGameObject("panel");
    panel.transform().SetLocalScale(Vector3(0));
    DOScale(panel.transform(), 1.0f, 1.0f);
    Frames(30);  // half way
    // Half the duration gives 0.75 under OutQuad; a linear default would give 0.5 here.
    EXPECT_NEAR(panel.transform().localScale().x, 0.75f, 1e-3);
    Frames(31);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(Tweens, SequenceIntervalThenScaleCallsBackInOrder) {
    GameObject& panel = CreateGameObject("panel");
    panel.transform().SetLocalScale(Vector3(0));
    std::vector<std::string> calls;
    Sequence sequence = MakeSequence();
    sequence.AppendInterval(1.0f);
    sequence.Append(
        DOScale(panel.transform(), 1.0f, 0.25f).OnComplete([&] { calls.push_back("scale done"); }));
    sequence.OnComplete([&] { calls.push_back("sequence done"); });
    // The interval counts towards the length: 1.0 + 0.25.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);

    Frames(59);
    EXPECT_EQ(panel.transform().localScale().x, 0.0f) << "still in the interval";
    // Frame 69 is at 1.15 s, 0.15 s into the 0.25 s scale, so the panel has grown but nothing has
    // completed.
    Frames(10);
    EXPECT_GT(panel.transform().localScale().x, 0.0f);
    EXPECT_TRUE(calls.empty());
    // Frame 76 is at about 1.27 s, past the end at 1.25 s. The inner tween must report before the
    // sequence that holds it.
    Frames(7);
    EXPECT_THAT(calls, ElementsAre("scale done", "sequence done"));
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(Tweens, JoinRunsAlongsideAndCallbacksFireAtTheirPlace) {
    GameObject& a = CreateGameObject("a");
    GameObject& b = CreateGameObject("b");
    std::vector<std::string> calls;
    Sequence sequence = MakeSequence();
    sequence.Append(DOMove(a.transform(), {10, 0, 0}, 1.0f).SetEase(Ease::Linear));
    // Join starts at the same time as the tween appended before it, so both moves cover 0 to 1 s
    // and the sequence doesn't get longer.
    sequence.Join(DOMove(b.transform(), {0, 10, 0}, 1.0f).SetEase(Ease::Linear));
    sequence.AppendCallback([&] { calls.push_back("after moves"); });
    // The position is absolute, so this callback fires first although it is added last.
    sequence.InsertCallback(0.5f, [&] { calls.push_back("half"); });
    Frames(30);
    EXPECT_NEAR(a.transform().position().x, 5, 1e-3);
    EXPECT_NEAR(b.transform().position().y, 5, 1e-3);
    EXPECT_THAT(calls, ElementsAre("half"));
    Frames(31);
    EXPECT_THAT(calls, ElementsAre("half", "after moves"));
}

TEST_F(Tweens, DestroyedTargetEndsTheTweenWithoutCallingBack) {
    GameObject& coin = CreateGameObject("coin");
    bool completed = false;
    DOMove(coin.transform(), {0, 5, 0}, 0.5f).OnComplete([&] { completed = true; });
    Frames(10);
    Destroy(coin);
    // 50 frames in all pass the tween's 30-frame length, so a tween that had survived its target
    // would have completed by now.
    Frames(40);
    EXPECT_FALSE(completed);
    EXPECT_EQ(world.tweens().count(), 0u);
}

TEST_F(Tweens, SequenceSkipsATweenWhoseTargetWasDestroyedAndGoesOn) {
    GameObject& coin = CreateGameObject("coin");
    std::vector<std::string> calls;
    Sequence sequence = MakeSequence();
    sequence.Append(DOMoveX(coin.transform(), 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
        calls.push_back("move done");
    }));
    // Sits at 1.0 s, after the move. It must still fire at that point although the move loses its
    // target at 0.5 s.
    sequence.AppendCallback([&] { calls.push_back("after"); });
    Frames(30);
    Destroy(coin);
    Frames(1);
    // Objects made now may take the freed slots; the sequence must not move them.
    std::vector<GameObject*> fresh;
    // The pointers are used after further objects are created, so this relies on a GameObject
    // keeping its address.
    for (int i = 0; i < 8; ++i) fresh.push_back(&CreateGameObject("fresh"));
    Frames(40);
    for (GameObject* object : fresh) EXPECT_EQ(object->transform().position().x, 0);
    EXPECT_THAT(calls, ElementsAre("after"));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Tweens, CallbacksDieWithTheComponentThatMadeThem) {
    // The callback writes through this, so running it after the owner is destroyed would touch a
    // dead component.
    struct Maker : Behaviour<Maker> {
        bool* fired;
        void Start() override {
            MakeSequence().AppendInterval(1.0f).AppendCallback([this] { *fired = true; });
        }
    };
    bool fired = false;
    GameObject& owner = CreateGameObject("owner");
    // Set only after AddComponent returns. That is early enough, because Start doesn't read the
    // pointer; only the callback does, a second later.
    owner.AddComponent<Maker>().fired = &fired;
    Frames(10);
    Destroy(owner);
    Frames(100);
    EXPECT_FALSE(fired);
}

TEST_F(Tweens, KeepsRunningOnAnInactiveTarget) {
    GameObject& panel = CreateGameObject("panel");
    panel.SetActive(false);
    panel.transform().SetLocalScale(Vector3(0));
    DOScale(panel.transform(), 1.0f, 0.1f);
    Frames(10);
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
}

TEST_F(Tweens, RealTimeTweenIgnoresTheTimeScaleAndValueTweensReport) {
    std::vector<float> values;
    DOValue(0, 1, 0.5f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    ASSERT_FALSE(values.empty());
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
    // The first report comes after one step, not at the start value: (1/60) / 0.5 = 1/30.
    EXPECT_NEAR(values.front(), 1.0f / 30, 1e-4);
}

TEST_F(Tweens, JumpArcRisesByItsPowerAndLands) {
    GameObject& dancer = CreateGameObject("dancer");
    DOJump(dancer.transform(), {0, 0, 10}, 3.0f, 1, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // With a single jump the peak lies half way, where the height equals the power, while z moves
    // linearly to 5.
    EXPECT_NEAR(dancer.transform().position().y, 3.0f, 1e-3);
    EXPECT_NEAR(dancer.transform().position().z, 5.0f, 1e-3);
    Frames(31);
    EXPECT_NEAR(dancer.transform().position().y, 0.0f, 1e-5);
    EXPECT_NEAR(dancer.transform().position().z, 10.0f, 1e-5);
}

TEST_F(Tweens, KillStopsAndKillWithCompleteFinishes) {
    GameObject& a = CreateGameObject("a");
    bool completed = false;
    Tween tween = DOMoveX(a.transform(), 4, 1).OnComplete([&] { completed = true; });
    Frames(5);
    // Completing by hand moves the target to its end value and runs OnComplete inside the call,
    // with no frame in between.
    tween.Kill(true);
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(a.transform().position().x, 4);

    Tween other = DOMoveX(a.transform(), 0, 1);
    Frames(1);
    // The count is 1 because the tween completed above no longer belongs to the object.
    EXPECT_EQ(KillTweens(a), 1);
    float x = a.transform().position().x;
    Frames(10);
    EXPECT_FLOAT_EQ(a.transform().position().x, x);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(Tweens, YoyoLoopsReturnToTheStart) {
    GameObject& glow = CreateGameObject("glow");
    // The duration is that of one loop: 30 frames up to 2.0 and 30 back to the starting scale of
    // 1.
    DOScale(glow.transform(), 2.0f, 0.5f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(glow.transform().localScale().x, 2.0f, 1e-3);
    Frames(31);
    EXPECT_NEAR(glow.transform().localScale().x, 1.0f, 1e-3);
}

}  // namespace
}  // namespace engine::test
