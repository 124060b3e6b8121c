// Followers: the full pose of the target, or only its heading while the dancer spins.
#include "game/run/stick_to.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

class StickToTest : public TrackTest {
  protected:
    engine::Transform& Target() {
        engine::GameObject& target = Make("Target", {3, 2, 40});
        target.transform().SetRotation(engine::EulerToQuaternion({20, 50, 10}));
        return target.transform();
    }
};

TEST_F(StickToTest, SpinningDancerKeepsOnlyTheHeadingOtherwiseTheWholeRotation) {
    struct Case {
        bool dancer;
        bool spinning;
        bool headingOnly;
    };
    // Only a dancer that is spinning gives the heading alone. A dancer at rest and a holder
    // without BaseClass both give the full rotation.
    for (Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.dancer << c.spinning);
        // Each case gets a world of its own, so no object from an earlier case can affect the
        // follower.
        engine::World local;
        engine::GameObject& targetObject = local.CreateGameObject("Target");
        targetObject.transform().SetPosition({3, 2, 40});
        Quaternion turn = engine::EulerToQuaternion({20, 50, 10});
        targetObject.transform().SetRotation(turn);
        engine::GameObject& holder = local.CreateGameObject("Holder");
        // The flag sits on the follower's parent, not on the follower or the target, so the parent
        // link made below is what lets StickTo find it.
        if (c.dancer) holder.AddComponent<BaseClass>().isSpinnig = c.spinning;
        engine::GameObject& follower = local.CreateGameObject("Follower", &holder.transform());
        auto& stick = follower.AddComponent<StickTo>();
        stick.target = &targetObject.transform();
        local.Frame(kFrame);

        EXPECT_NEAR(glm::length(follower.transform().position() - Vector3(3, 2, 40)), 0, 1e-5f);
        Quaternion expected = turn;
        // Dropping x and z from the quaternion and scaling it back to length 1 leaves just the
        // turn about the vertical axis.
        if (c.headingOnly) expected = glm::normalize(Quaternion(turn.w, 0, turn.y, 0));
        // A quaternion and its negative describe the same rotation, so a dot product of 1 or -1
        // counts as a match.
        EXPECT_NEAR(std::abs(glm::dot(follower.transform().rotation(), expected)), 1, 1e-5f);
        if (c.headingOnly) {
            EXPECT_NEAR(glm::dot(follower.transform().up(), Vector3(0, 1, 0)), 1, 1e-5f)
                << "upright";
        }
    }
}

TEST_F(StickToTest, HeadingOfATargetTurnedOnlyAboutXIsUprightAndUnturned) {
    engine::Transform& target = Target();
    // A half turn about X has w = 0 and y = 0, so nothing is left to normalise once x and z are
    // dropped. Dividing by that zero length would give NaN; the expected answer is no rotation.
    target.SetRotation(engine::EulerToQuaternion({180, 0, 0}));
    engine::GameObject& dancer = Make("Dancer");
    // The spinning flag is not set here, so the test relies on a new BaseClass counting as
    // spinning. With the full half turn the dot product below would be 0.
    dancer.AddComponent<BaseClass>();
    engine::GameObject& follower = Make("Follower", {0, 0, 0}, &dancer.transform());
    follower.AddComponent<StickTo>().target = &target;
    Frames(1);
    Quaternion rotation = follower.transform().rotation();
    EXPECT_FALSE(std::isnan(rotation.w));
    EXPECT_NEAR(std::abs(glm::dot(rotation, Quaternion(1, 0, 0, 0))), 1, 1e-5f);
}

TEST_F(StickToTest, WithoutTargetItStaysAndSaysSoOnce) {
    engine::GameObject& follower = Make("Follower", {1, 1, 1});
    follower.AddComponent<StickTo>();
    // Several frames are run because a warning repeated on each frame would look the same as a
    // single one after just one frame.
    Frames(5);
    EXPECT_EQ(follower.transform().position(), Vector3(1, 1, 1));
    int warnings = 0;
    for (const auto& line : log.lines())
        warnings += line.text.find("no target") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace track_test
