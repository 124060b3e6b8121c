// The steady movers: turning about local axes (Rotate, SpinController, Rotation with its
// random shift), the log's fixed turn about the world vertical, and clouds drifting along
// world x.
#include "game/run/rotate.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/core/time.h"
#include "game/run/cloud.h"
#include "game/run/rotate_log.h"
#include "game/run/rotation.h"
#include "game/run/spin_controller.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Steps the steady movers by known frame times and compares the resulting orientation or position
// with rate times elapsed time. Orientations are compared by the absolute dot product, because a
// quaternion and its negation describe the same rotation. Objects or their parents start tilted or
// turned, so a mover using the wrong axes ends somewhere else. Where start-up work matters, a
// zero-length frame runs first, so that it is done before any measured time passes.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-5f;
}

class RotateTest : public TrackTest {};

TEST_F(RotateTest, RotateAndSpinControllerTurnAboutTheirOwnAxesByRateTimesFrameTime) {
    // A start away from identity is needed: from identity, turning about local and world axes
    // would give the same result.
    const Quaternion tilt = engine::EulerToQuaternion({20, 0, 35});
    engine::GameObject& a = Make("Rotate");
    a.transform().SetLocalRotation(tilt);
    a.AddComponent<Rotate>().speed = {0, 40, 8};
    engine::GameObject& b = Make("Spinner");
    b.transform().SetLocalRotation(tilt);
    b.AddComponent<SpinController>().spinRate = {12, 0, -30};
    world.Frame(0.25);
    // Multiplying the step on the right of the tilt applies it in the object's own axes. At 0.25 s
    // the rates 40 and 8 give 10 and 2 degrees; below, 12 and -30 give 3 and -7.5.
    EXPECT_TRUE(
        SameRotation(a.transform().localRotation(), tilt * engine::EulerToQuaternion({0, 10, 2})));
    EXPECT_TRUE(SameRotation(b.transform().localRotation(),
                             tilt * engine::EulerToQuaternion({3, 0, -7.5f})));
}

TEST_F(RotateTest, LogTurnsAHundredDegreesASecondAboutTheWorldVerticalKeepingItsTilt) {
    engine::GameObject& parent = Make("Tilted");
    parent.transform().SetEulerAngles({0, 0, 15});
    engine::GameObject& log = Make("Log", {0, 0, 0}, &parent.transform());
    log.transform().SetEulerAngles({10, 30, 0});
    log.AddComponent<RotateLog>();
    world.Frame(0);
    for (int i = 0; i < 4; ++i) world.Frame(0.25);
    // Four quarter-second frames at 100 degrees a second take the yaw from 30 to 130. Pitch 10 and
    // roll 0 survive only if the turn is about the world vertical and not the axis of the parent,
    // which leans by 15.
    Vector3 angles = log.transform().eulerAngles();
    EXPECT_NEAR(angles.x, 10, 1e-2f);
    EXPECT_NEAR(angles.y, 130, 1e-2f);
    EXPECT_NEAR(angles.z, 0, 1e-2f);
}

TEST_F(RotateTest, RotationShiftsItsSpeedOnceByUpToTwentyAndTurnsAboutLocalUp) {
    std::vector<Rotation*> spinners;
    for (int i = 0; i < 40; ++i) {
        engine::GameObject& object = Make("Rotation");
        object.transform().SetLocalRotation(engine::EulerToQuaternion({30, 0, 0}));
        auto& rotation = object.AddComponent<Rotation>();
        rotation.speed = 90;
        spinners.push_back(&rotation);
    }
    // Applies the random shift without turning anything, so the next frame's turn can be measured
    // from the plain 30 degree tilt.
    world.Frame(0);
    std::set<float> speeds;
    for (Rotation* r : spinners) {
        EXPECT_GE(r->speed, 70);
        EXPECT_LE(r->speed, 110);
        speeds.insert(r->speed);
    }
    // Asks for more than 30 distinct values out of 40 rather than all 40, which leaves room for
    // chance repeats.
    EXPECT_GT(speeds.size(), 30u) << "each spinner gets its own shift";
    world.Frame(0.25);
    for (Rotation* r : spinners) {
        EXPECT_TRUE(SameRotation(r->transform().localRotation(),
                                 engine::EulerToQuaternion({30, 0, 0}) *
                                     engine::EulerToQuaternion({0, r->speed * 0.25f, 0})));
    }
    float first = spinners[0]->speed;
    world.Frame(0.25);
    EXPECT_EQ(spinners[0]->speed, first) << "shifted once only";
}

TEST_F(RotateTest, CloudDriftsAlongWorldXWhateverItsParentsTurn) {
    engine::GameObject& parent = Make("Sky", {0, 20, 0});
    // With the parent yawed by 90 degrees, its local x lies along world z, so a cloud moving in
    // local space would change z instead of x.
    parent.transform().SetEulerAngles({0, 90, 0});
    engine::GameObject& object = Make("Cloud", {5, 20, 40}, &parent.transform());
    Cloud& cloud = object.AddComponent<Cloud>();
    EXPECT_FLOAT_EQ(cloud.speed, 100);
    cloud.speed = 8;
    world.Frame(0);
    for (int i = 0; i < 4; ++i) world.Frame(0.25);
    Vector3 at = object.transform().position();
    // 5 plus 8 units a second over one second is 13.
    EXPECT_NEAR(at.x, 13, 1e-3f);
    EXPECT_NEAR(at.y, 20, 1e-3f);
    EXPECT_NEAR(at.z, 40, 1e-3f);
}

}  // namespace
}  // namespace track_test
