/*
 * Checks that PathCreator answers in world space: a query reads the component's local BezierPath
 * and carries the result through the object's transform as it stands at that moment. The fixture
 * builds one bent path, and the tests move it, hang it under a turned parent or copy it. Because
 * the path itself stays local, its length and points do not change when the object moves.
 */
#include "engine/path/path_creator.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/world.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class PathCreatorTest : public ::testing::Test {
  protected:
    PathCreator& MakePath(Transform* parent = nullptr) {
        GameObject& object = world.CreateGameObject("track", parent);
        // Straight ahead for 10, then a quarter turn to the right.
        return object.AddComponent<PathCreator>(
            BezierPath::FromAnchors({{0, 0, 0}, {0, 0, 10}, {5, 0, 15}}));
    }
    World world;
};

TEST_F(PathCreatorTest, AnswersInTheSpaceOfItsObjectAndFollowsItWhenMoved) {
    PathCreator& creator = MakePath();
    const BezierPath& local = creator.path();
    // Lies in the bend, so the point has an x part as well as a z part and mixed-up axes would
    // show.
    const float d = 12;
    ExpectNear(creator.GetPointAtDistance(d), local.GetPointAtDistance(d));

    Transform& t = creator.transform();
    t.SetPosition({100, 2, -50});
    t.SetEulerAngles({0, 90, 0});
    // Local +z now points along world +x.
    Vector3 localPoint = local.GetPointAtDistance(d);
    // The same turn sends local +x to world -z, hence the minus sign; height passes through
    // unchanged.
    ExpectNear(creator.GetPointAtDistance(d),
               Vector3(100 + localPoint.z, 2 + localPoint.y, -50 - localPoint.x));
    ExpectNear(creator.GetDirectionAtDistance(0), {1, 0, 0});
    ExpectNear(creator.GetRotationAtDistance(0) * Vector3(0, 0, 1), {1, 0, 0});
    // The path's length is its own, not changed by moving the object.
    EXPECT_FLOAT_EQ(creator.length(), local.length());

    // The object is still turned, but the path starts at its local origin, which no rotation
    // moves.
    t.SetPosition({0, 0, 0});
    ExpectNear(creator.GetPointAtDistance(0), {0, 0, 0});
}

TEST_F(PathCreatorTest, ParentTransformsApplyAndRotationComposes) {
    GameObject& level = world.CreateGameObject("level");
    level.transform().SetPosition({0, 10, 0});
    level.transform().SetEulerAngles({0, 180, 0});
    PathCreator& creator = MakePath(&level.transform());
    creator.transform().SetLocalPosition({0, 0, 5});

    for (float d : {0.0f, 5.0f, 13.0f, creator.length()}) {
        SCOPED_TRACE(d);
        // TransformPoint includes the parent's turn and offset. The fixed numbers after the loop
        // guard against the component and the transform agreeing on a wrong place.
        Vector3 expected = creator.transform().TransformPoint(creator.path().GetPointAtDistance(d));
        ExpectNear(creator.GetPointAtDistance(d), expected);
        Quaternion r = creator.GetRotationAtDistance(d);
        ExpectNear(r * Vector3(0, 0, 1), creator.GetDirectionAtDistance(d), 1e-4f);
        // The path is flat and the parent turns only about y, so up stays vertical.
        ExpectNear(r * Vector3(0, 1, 0), {0, 1, 0}, 1e-4f);
    }
    // The level turned round: the path starts at (0, 10, -5) and runs towards -z.
    ExpectNear(creator.GetPointAtDistance(0), {0, 10, -5});
    ExpectNear(creator.GetDirectionAtDistance(0), {0, 0, -1});
}

TEST_F(PathCreatorTest, CopiedObjectCarriesItsPathInItsOwnPlace) {
    PathCreator& creator = MakePath();
    GameObject& copy = world.Instantiate(creator.gameObject());
    // Only the copy is moved. The original must still start at the origin, which shows that the
    // two do not share a place.
    copy.transform().SetPosition({0, 0, 100});
    auto* copied = copy.GetComponent<PathCreator>();
    ASSERT_NE(copied, nullptr);
    ExpectNear(copied->GetPointAtDistance(0), {0, 0, 100});
    ExpectNear(creator.GetPointAtDistance(0), {0, 0, 0});
}

}  // namespace
}  // namespace engine
