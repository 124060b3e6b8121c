/*
 * Checks the rotation helpers and the transform hierarchy against values that can be worked out by
 * hand. The rotation tests mostly turn a vector and look at where it lands, because different
 * angles can describe the same rotation. The hierarchy tests build small trees in the fixture's
 * world and check poses, lookup, activation and the notices sent to watchers. Those notices come
 * in rounds: a watcher is told at most once until RearmWatchers opens the next round.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>

#include "tests/engine/core_fixture.h"

namespace engine::test {
namespace {

// Compares each component on its own against the tolerance, and prints both vectors on failure.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, tolerance)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

TEST(Euler, AxesTurnForwardTheWayALeftHandedYUpWorldDoes) {
    struct Case {
        Vector3 euler, forward;
    };
    // Forward is +z. A yaw of 90 takes it to +x, a pitch of 90 takes it down, and a roll leaves it
    // alone.
    for (auto [euler, forward] :
         {Case{{0, 90, 0}, {1, 0, 0}}, Case{{0, -90, 0}, {-1, 0, 0}}, Case{{90, 0, 0}, {0, -1, 0}},
          Case{{0, 180, 0}, {0, 0, -1}}, Case{{0, 0, 90}, {0, 0, 1}}})
        ExpectNear(EulerToQuaternion(euler) * Vector3(0, 0, 1), forward);
}

TEST(Euler, AppliesZThenXThenY) {
    // Roll 90 then yaw 90: the right axis (+x) goes to +y by the roll, and stays there.
    Quaternion q = EulerToQuaternion({0, 90, 90});
    // With the yaw first, +x would go to -z, and the roll about z would then leave it there.
    ExpectNear(q * Vector3(1, 0, 0), {0, 1, 0});
    // Pitch 90 then yaw 90: forward goes down, yaw keeps it down.
    ExpectNear(EulerToQuaternion({90, 90, 0}) * Vector3(0, 0, 1), {0, -1, 0});
}

TEST(Euler, RoundTripsWithinTheCanonicalRange) {
    for (Vector3 euler :
         {Vector3(10, 20, 30), Vector3(350, 200, 5), Vector3(0, 359, 0), Vector3(80, 0, 270)}) {
        Vector3 back = QuaternionToEuler(EulerToQuaternion(euler));
        // Compares what the two rotations do, not their angles, since another triple may describe
        // the same turn. The vector's components all differ, so swapped axes would show.
        ExpectNear(EulerToQuaternion(back) * Vector3(1, 2, 3),
                   EulerToQuaternion(euler) * Vector3(1, 2, 3));
        EXPECT_GE(back.y, 0);
        EXPECT_LT(back.y, 360);
    }
    // A negative pitch comes back as 360 - 30. The tolerance is wider because floats near 330 are
    // only about 0.00003 apart.
    ExpectNear(QuaternionToEuler(EulerToQuaternion({-30, 0, 0})), {330, 0, 0}, 1e-3f);
}

TEST(LookRotation, TurnsForwardToTheDirectionWithUpKeptUp) {
    Quaternion q = LookRotation({1, 0, 1});
    ExpectNear(q * Vector3(0, 0, 1), glm::normalize(Vector3(1, 0, 1)));
    ExpectNear(q * Vector3(0, 1, 0), {0, 1, 0});
    // The direction need not have length 1. Looking along +z leaves the right axis at +x.
    ExpectNear(LookRotation({0, 0, 5}) * Vector3(1, 0, 0), {1, 0, 0});
    // Straight up: still a valid rotation.
    ExpectNear(LookRotation({0, 1, 0}) * Vector3(0, 0, 1), {0, 1, 0});
}

using Hierarchy = CoreTest;

TEST_F(Hierarchy, ParentingKeepsWorldPoseOrLocalValues) {
    GameObject& parent = CreateGameObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale(Vector3(2));

    GameObject& kept = CreateGameObject("kept");
    kept.transform().SetPosition({10, 0, 4});
    // By default the world pose is kept and the local values are worked out anew. The offset (0,
    // 0, 4) becomes (-4, 0, 0) when the yaw of 90 is undone, and the parent's scale of 2 halves it
    // to (-2, 0, 0).
    kept.transform().SetParent(&parent.transform());
    ExpectNear(kept.transform().position(), {10, 0, 4});
    ExpectNear(kept.transform().localPosition(), {-2, 0, 0});
    ExpectNear(kept.transform().lossyScale(), {1, 1, 1});

    GameObject& local = CreateGameObject("local");
    local.transform().SetPosition({0, 0, 1});
    // With false the local values stay and the world pose changes: (0, 0, 1) is doubled to (0, 0,
    // 2), turned by the yaw to (2, 0, 0), and moved by the parent's position to (12, 0, 0).
    local.transform().SetParent(&parent.transform(), false);
    ExpectNear(local.transform().localPosition(), {0, 0, 1});
    ExpectNear(local.transform().position(), {12, 0, 0});
    ExpectNear(local.transform().forward(), {1, 0, 0});
    ExpectNear(parent.transform().InverseTransformPoint(local.transform().position()), {0, 0, 1});
}

// Counts the notices of one transform.
struct CountingWatcher final : TransformWatcher {
    int told = 0;
    bool gone = false;
    void TransformWritten() override { ++told; }
    void TransformGone() override { gone = true; }
};

TEST_F(Hierarchy, WatcherIsToldOfWritesAtOrAboveItsTransformOncePerRound) {
    Transform& root = CreateGameObject("root").transform();
    Transform& middle = CreateGameObject("middle", &root).transform();
    Transform& leaf = CreateGameObject("leaf", &middle).transform();
    Transform& aside = CreateGameObject("aside", &root).transform();
    CountingWatcher watcher;
    leaf.AddWatcher(watcher);
    struct Case {
        const char* what;
        std::function<void()> write;
        int told;
    };
    // The cases share one tree and depend on their order. After the reparenting case the chain is
    // root, aside, middle, leaf, so the last case still writes at or above the leaf three times.
    std::vector<Case> cases{
        {"own pose", [&] { leaf.SetLocalPosition({1, 0, 0}); }, 1},
        {"parent's rotation", [&] { middle.SetLocalEulerAngles({0, 30, 0}); }, 1},
        {"root's world position", [&] { root.SetPosition({0, 0, 5}); }, 1},
        {"a sibling branch", [&] { aside.SetLocalScale({2, 2, 2}); }, 0},
        {"reparenting above", [&] { middle.SetParent(&aside); }, 1},
        {"writes in one round", [&] {
             leaf.SetLocalPosition({2, 0, 0});
             root.SetLocalPosition({3, 0, 0});
             middle.SetLocalPosition({4, 0, 0});
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a new round, a watcher told in an earlier case would stay quiet and count 0 in
        // the next one.
        Transform::RearmWatchers();
        watcher.told = 0;
        c.write();
        EXPECT_EQ(watcher.told, c.told);
    }
    // A watcher new to a subtree told this round hears the next write there.
    Transform::RearmWatchers();
    root.SetLocalPosition({0, 0, 0});
    CountingWatcher late;
    middle.AddWatcher(late);
    root.SetLocalPosition({1, 1, 1});
    EXPECT_EQ(late.told, 1);
    // One brought into a told subtree hears of the move, and then of the next round's write.
    Transform& other = CreateGameObject("other").transform();
    CountingWatcher moved;
    other.AddWatcher(moved);
    Transform::RearmWatchers();
    root.SetLocalPosition({2, 2, 2});
    other.SetParent(&root);
    // Adds nothing to the count: the move has already used up this round's notice, and the write
    // before the move came when other was not yet under root.
    root.SetLocalPosition({3, 3, 3});
    EXPECT_EQ(moved.told, 1);
    Transform::RearmWatchers();
    root.SetLocalPosition({4, 4, 4});
    EXPECT_EQ(moved.told, 2);
    // Removed, it hears nothing; destroyed with its transform, it is told so.
    leaf.RemoveWatcher(watcher);
    Transform::RearmWatchers();
    watcher.told = 0;
    leaf.SetLocalPosition({9, 9, 9});
    EXPECT_EQ(watcher.told, 0);
    world.DestroyImmediate(other.gameObject());
    Frames(1);
    EXPECT_TRUE(moved.gone);
    // The watchers are locals of this test, while the fixture's world outlives the test body. Each
    // one must be removed, or have its transform destroyed, before it goes out of scope.
    middle.RemoveWatcher(late);
}

TEST_F(Hierarchy, SiblingOrderAndFindByPath) {
    GameObject& root = CreateGameObject("root");
    GameObject& a = CreateGameObject("a", &root.transform());
    GameObject& b = CreateGameObject("b", &root.transform());
    CreateGameObject("leaf", &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 0);
    // Moves a behind b, so b takes index 0 and a takes index 1.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0), &b.transform());
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    ASSERT_NE(root.transform().Find("b/leaf"), nullptr);
    // The path is followed one name at a time, so the leaf under b is not found by way of a.
    EXPECT_EQ(root.transform().Find("a/leaf"), nullptr);
}

TEST_F(Hierarchy, DeactivatingAParentHidesTheSubtreeButKeepsActiveSelf) {
    GameObject& root = CreateGameObject("root");
    GameObject& child = CreateGameObject("child", &root.transform());
    root.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    // Find by name passes over objects that are not active in the hierarchy.
    EXPECT_EQ(world.Find("child"), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Transform>(true) != nullptr, true);
    // Reparenting out of the hidden subtree activates it.
    child.transform().SetParent(nullptr);
    // The child's own flag was never cleared, so leaving the inactive parent is enough, without a
    // SetActive call.
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
}  // namespace engine::test
