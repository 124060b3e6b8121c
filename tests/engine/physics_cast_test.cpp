#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

using PhysicsCasts = PhysicsTest;

// Unit boxes straight ahead along +z: near on "Default", middle on "Ground", far on "Ice".
class PhysicsCastRow : public PhysicsTest {
  protected:
    // The centres are 5 apart and the boxes reach 0.5 either way, so the near faces lie at 4.5,
    // 9.5 and 14.5.
    PhysicsCastRow() {
        Box("near", 5, "Default");
        Box("middle", 10, "Ground");
        Box("far", 15, "Ice");
    }
    GameObject& Box(const std::string& name, float z, const std::string& layer) {
        GameObject& box = Make(name, {0, 0, z});
        // The name must be one of the known layers, since an unknown one gives -1.
        box.SetLayer(LayerMask::NameToLayer(layer));
        box.AddComponent<BoxCollider>();
        return box;
    }
};

enum class Cast { Ray, Sphere, Box };

struct CastCase {
    Cast cast;
    int mask;
    const char* expected;  // "" for no hit
    float distance;
};

class PhysicsCastMasks : public PhysicsCastRow, public ::testing::WithParamInterface<CastCase> {};

// Puts the same question to all three kinds of cast. Sphere and box both reach 0.25 along the
// cast, so they share expected distances. The hit is meaningful only when the result is true.
bool CastAlong(Cast cast, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
               float maxDistance, int mask) {
    switch (cast) {
        case Cast::Ray:
            return Physics::Raycast(origin, direction, hit, maxDistance, mask);
        case Cast::Sphere:
            return Physics::SphereCast(origin, 0.25f, direction, hit, maxDistance, mask);
        case Cast::Box:
            return Physics::BoxCast(origin, Vector3(0.25f), direction, hit, Quaternion(1, 0, 0, 0),
                                    maxDistance, mask);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

TEST_P(PhysicsCastMasks, ClosestColliderOnTheMaskWins) {
    const CastCase& c = GetParam();
    RaycastHit hit;
    bool found = CastAlong(c.cast, {0, 0, 0}, {0, 0, 1}, hit, 100, c.mask);
    // After a miss there is no collider to look at, so such rows end here.
    if (std::string(c.expected).empty()) {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    ASSERT_TRUE(hit.collider);
    EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.01f);
    // The normal points back against the cast, out of the face that was hit.
    EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
}

// A sphere or box distance is how far its centre travels: 5 - 0.5 - 0.25 = 4.25, against 4.5 for
// the ray. Colliders off the mask do not block, so a mask of "Ice" alone reaches the far box
// through the other two.
INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsCastMasks,
    ::testing::Values(
        CastCase{Cast::Ray, LayerMask::GetMask({"Default", "Ground", "Ice"}), "near", 4.5f},
        CastCase{Cast::Ray, LayerMask::GetMask({"Ground"}), "middle", 9.5f},
        CastCase{Cast::Ray, LayerMask::GetMask({"Ground", "Ice"}), "middle", 9.5f},
        CastCase{Cast::Ray, LayerMask::GetMask({"Ice"}), "far", 14.5f},
        CastCase{Cast::Ray, LayerMask::GetMask({"AI"}), "", 0},
        CastCase{Cast::Sphere, LayerMask::GetMask({"Default", "Ground", "Ice"}), "near", 4.25f},
        CastCase{Cast::Sphere, LayerMask::GetMask({"Ice"}), "far", 14.25f},
        CastCase{Cast::Sphere, LayerMask::GetMask({"AI"}), "", 0},
        CastCase{Cast::Box, LayerMask::GetMask({"Default", "Ground", "Ice"}), "near", 4.25f},
        CastCase{Cast::Box, LayerMask::GetMask({"Ground", "Ice"}), "middle", 9.25f},
        CastCase{Cast::Box, LayerMask::GetMask({"Player"}), "", 0}));

TEST_F(PhysicsCastRow, ReachEndsAtTheMaximumDistance) {
    RaycastHit hit;
    // The near face at 4.5 lies between the two reaches tried here.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.4f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.6f));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));  // unbounded
    // Still the hit from the 4.6 query, as the unbounded overload takes no hit to fill.
    EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
}

// With boxes straight ahead, a miss can come only from the argument: no direction, a negative
// radius, a box without width, or a reach that is negative or zero.
TEST_F(PhysicsCastRow, UnusableQueriesFindNothing) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, {0, 0.1f, 0.1f}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -5));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0));
}

TEST_F(PhysicsCastRow, SphereStartingInsideAColliderReportsTheNextOne) {
    RaycastHit hit;
    // The sphere starts at the centre of the near box. A collider it already overlaps is passed
    // over rather than reported at distance 0.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 5}, 0.25f, {0, 0, 1}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject().name(), "middle");
}

TEST_F(PhysicsCastRow, DisabledOrInactiveCollidersAreNotHitUntilBack) {
    GameObject& near = *world.Find("near");
    GameObject& middle = *world.Find("middle");
    RaycastHit hit;
    near.GetComponent<BoxCollider>()->SetEnabled(false);
    middle.SetActive(false);
    // No step runs between the switches and the query: disabling a collider and deactivating its
    // object both count at once.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "far");
    middle.SetActive(true);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Only the middle box was brought back; the near one is still disabled and stays out of the
    // way.
    EXPECT_EQ(hit.collider->gameObject().name(), "middle");
}

TEST_F(PhysicsCastRow, TriggersAreHitUnlessTheQueryIgnoresThem) {
    GameObject& gate = Box("gate", 2, "Default");
    gate.GetComponent<BoxCollider>()->SetIsTrigger(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "gate");
    // The gate's face is at 1.5, well before the near box, so reaching "near" shows that the
    // sphere went through it.
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit, 100,
                                    Physics::kDefaultRaycastLayers,
                                    QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
}

TEST_F(PhysicsCastRow, IgnoreRaycastLayerIsLeftOutByDefault) {
    Box("hidden", 2, "Ignore Raycast");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    // The default mask leaves this layer out, so only a mask that names it or takes in all layers
    // can find the box.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->gameObject().name(), "hidden");
}

TEST_F(PhysicsCastRow, MovedStaticColliderIsSeenAfterTheNextStep) {
    Steps(1);
    GameObject& near = *world.Find("near");
    // Moved behind the other boxes, so the name of the hit tells whether the old or the new place
    // was used.
    near.transform().SetPosition({0, 0, 20});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");  // where the last step left it
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "middle");
    near.transform().SetPosition({0, 0, 3});
    // Passes the moved transform to the physics side without advancing the simulation. The face is
    // then at 3 - 0.5 = 2.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsCastRow, StaticColliderMovedByItsParentOrSwappedInTheListIsSeen) {
    GameObject& holder = Make("holder", {0, 0, 0});
    GameObject& carried = Make("carried", {0, 0, 30}, &holder.transform());
    carried.AddComponent<BoxCollider>();
    Steps(1);
    RaycastHit hit;
    // The parent moves; the collider's own transform is never written.
    holder.transform().SetPosition({0, 0, -28});
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "carried");
    // Moved, then another collider leaves and the moved one takes its place in the list.
    carried.transform().SetLocalPosition({0, 0, 100});
    world.DestroyImmediate(*world.Find("near"));
    Steps(1);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "middle");
    ASSERT_TRUE(Physics::Raycast({0, 0, 60}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "carried");
}

TEST_F(PhysicsCasts, BoxCastIsTurnedByItsOrientation) {
    Make("post", {1.5f, 0, 5}).AddComponent<BoxCollider>(Vector3(0.2f, 2, 0.2f));
    RaycastHit hit;
    // A cast takes half extents, while the collider above takes full sizes. This box covers x from
    // -2 to 2 and so meets the post at 1.5, after 5 - 0.1 - 0.1 = 4.8.
    Vector3 wide(2, 0.1f, 0.1f);
    EXPECT_TRUE(Physics::BoxCast({0, 0, 0}, wide, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 4.8f, 0.01f);
    // Turned about y, the long side points along the cast and only 0.1 remains on either side, so
    // the box passes the post.
    EXPECT_FALSE(Physics::BoxCast({0, 0, 0}, wide, {0, 0, 1}, hit, EulerToQuaternion({0, 90, 0})));
}

TEST_F(PhysicsCasts, HitNamesTheChildColliderOfABodyAndJudgesItsLayer) {
    GameObject& body = Make("body", {0, 0, 10});
    body.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& front = Make("front", {0, 0, 8}, nullptr);
    // The world position is kept when the parent is set, so the sphere stays at z = 8.
    front.transform().SetParent(&body.transform());
    front.AddComponent<SphereCollider>(0.5f);
    GameObject& back = Make("back", {0, 0, 12});
    back.transform().SetParent(&body.transform());
    back.SetLayer(LayerMask::NameToLayer("AI"));
    back.AddComponent<SphereCollider>(0.5f);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "front");
    // The hit names the child's collider, but its body is the one on the parent.
    EXPECT_EQ(hit.rigidbody(), body.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Layers are judged per collider, not per body: the front sphere is passed although it belongs
    // to the same body. The centre travels 12 - 0.5 - 0.1 = 11.4, while the contact point lies on
    // the surface at 11.5.
    ASSERT_TRUE(
        Physics::SphereCast({0, 0, 0}, 0.1f, {0, 0, 1}, hit, 100, LayerMask::GetMask({"AI"})));
    EXPECT_EQ(hit.collider->gameObject().name(), "back");
    EXPECT_NEAR(hit.distance, 11.4f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 11.5f, 1e-3f);
}

TEST_F(PhysicsCasts, MeshSurfaceIsHitFromAboveAtItsScale) {
    GameObject& track = Make("track", {0, 0, 0});
    track.transform().SetLocalScale({1, 2, 1});
    // Two triangles share a diagonal and form a strip 6 wide and 10 long. Both are wound so that
    // the right-hand normal points up, towards the casts.
    track.AddComponent<MeshCollider>(
        std::vector<Vector3>{{-3, 1, 0}, {3, 1, 0}, {3, 1, 10}, {-3, 1, 10}},
        std::vector<int>{0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({1, 5, 5}, 0.1f, {0, -1, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 2.9f, 1e-3f);  // the surface sits at 1 × 2
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // At x = 4 the ray is past the edge of the strip, which ends at x = 3.
    EXPECT_FALSE(Physics::Raycast({4, 5, 5}, {0, -1, 0}, hit, 10));
}

// Two track pieces under the same spot, made in either order: the probe's answer must not
// depend on where the broadphase keeps them.
class PhysicsCastSeam : public PhysicsTest, public ::testing::WithParamInterface<bool> {
  protected:
    void Piece(const std::string& name, const std::string& layer) {
        GameObject& piece = Make(name);
        piece.SetLayer(LayerMask::NameToLayer(layer));
        piece.AddComponent<MeshCollider>(
            std::vector<Vector3>{{-3, 0, 0}, {3, 0, 0}, {3, 0, 10}, {-3, 0, 10}},
            std::vector<int>{0, 2, 1, 0, 3, 2});
    }
};

TEST_P(PhysicsCastSeam, EqualTouchGoesToTheOlderCollider) {
    bool iceFirst = GetParam();
    Piece(iceFirst ? "ice" : "ground", iceFirst ? "Ice" : "Ground");
    Piece(iceFirst ? "ground" : "ice", iceFirst ? "Ground" : "Ice");
    Steps(3);  // resting pieces settle into Bullet's fixed set
    for (float z : {1.0f, 5.0f, 9.0f}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast({0, 1, z}, 0.1f, {0, -1, 0}, hit, 2));
        EXPECT_EQ(hit.collider->gameObject().name(), iceFirst ? "ice" : "ground") << z;
    }
}

INSTANTIATE_TEST_SUITE_P(BothOrders, PhysicsCastSeam, ::testing::Bool());

TEST_F(PhysicsCasts, ScaledParentScalesTheShape) {
    GameObject& parent = Make("parent", {0, 0, 10});
    parent.transform().SetLocalScale({4, 4, 4});
    GameObject& ball = Make("ball", {0, 0, 10}, &parent.transform());
    // Centre offset and radius are both in local units, so the parent's scale applies to the two
    // of them.
    ball.AddComponent<SphereCollider>(0.5f, Vector3(0, 0, -0.25f));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Centre at 10 - 0.25 × 4, radius 0.5 × 4.
    EXPECT_NEAR(hit.distance, 7, 1e-3f);
}

TEST_F(PhysicsCasts, OverlapSphereListsWhatItTouchesOnTheMask) {
    Make("a", {0, 0, 0}).AddComponent<BoxCollider>();
    GameObject& b = Make("b", {1.2f, 0, 0});
    b.SetLayer(LayerMask::NameToLayer("Ground"));
    b.AddComponent<SphereCollider>(0.5f);
    Make("c", {5, 0, 0}).AddComponent<BoxCollider>();
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* collider : found) out.push_back(collider->gameObject().name());
        return out;
    };
    // The query covers x from 0.1 to 1.1. The first box ends at 0.5 and the sphere begins at 0.7,
    // so both are touched; the list is expected in this order.
    EXPECT_THAT(names(Physics::OverlapSphere({0.6f, 0, 0}, 0.5f)), ElementsAre("a", "b"));
    EXPECT_THAT(names(Physics::OverlapSphere({0.6f, 0, 0}, 0.5f, LayerMask::GetMask({"Ground"}))),
                ElementsAre("b"));
    // Covers 2.5 to 3.5, in the empty stretch between the sphere's end at 1.7 and the last box's
    // start at 4.5.
    EXPECT_THAT(names(Physics::OverlapSphere({3, 0, 0}, 0.5f)), ::testing::IsEmpty());
}

TEST(PhysicsLayers, NamesAndNumbersMatchTheFixedTable) {
    LogCapture log;
    struct Row {
        const char* name;
        int layer;
    };
    for (Row row : {Row{"Default", 0}, Row{"TransparentFX", 1}, Row{"Ignore Raycast", 2},
                    Row{"Water", 4}, Row{"UI", 5}, Row{"Ground", 8}, Row{"Ice", 9}, Row{"AI", 10},
                    Row{"Player", 11}, Row{"Ragdoll", 12}}) {
        EXPECT_EQ(LayerMask::NameToLayer(row.name), row.layer) << row.name;
        EXPECT_EQ(LayerMask::LayerToName(row.layer), row.name);
    }
    EXPECT_EQ(LayerMask::NameToLayer("ground"), -1);  // names are exact
    // Number 3 is a gap in the table and 40 is beyond the 32 bits of a mask; both give an empty
    // name.
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Ice"}), (1 << 8) | (1 << 9));
    // An unknown name is left out with a warning. Its number, -1, must never be used as a shift,
    // which would be undefined.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Lava"}), 1 << 8);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Lava\""));
    LayerMask mask = LayerMask::GetMask({"AI"});
    EXPECT_TRUE(mask.Contains(10));
    EXPECT_FALSE(mask.Contains(8));
    // The -1 that a failed name lookup returns can be passed on to Contains and matches nothing.
    EXPECT_FALSE(mask.Contains(-1));
}

}  // namespace
}  // namespace engine::test
