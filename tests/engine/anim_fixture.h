#pragma once
// A two-bone rig and a small controller whose numbers are easy to check by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::testing {

inline std::shared_ptr<const Rig> TwoBoneRig() {
    return Rig::Parse(nlohmann::json::parse(R"({"name": "test", "bones": [
        {"name": "root"}, {"name": "hips", "parent": "root", "position": [0, 1, 0]}]})"),
                      "test rig");
}

// spinA and spinB turn the hips once a second (times spin_speed); spinB also tilts the root.
// kick lifts the root from 0 to 1 over 0.5 s and returns to spinA; pose does the same over
// 1 s and holds; walk slides the hips by 1 on x.
inline std::shared_ptr<const AnimatorController> TestController() {
    auto json = nlohmann::json::parse(R"({
        "name": "test", "defaultState": "spinA", "parameters": {"spin_speed": 1},
        "states": [
            {"name": "spinA", "clip": "turn", "length": 1, "loop": true, "speedParameter": "spin_speed"},
            {"name": "spinB", "clip": "turnTilted", "length": 1, "loop": true, "speedParameter": "spin_speed"},
            {"name": "walk", "clip": "slide", "length": 1, "loop": true},
            {"name": "kick", "clip": "lift", "length": 0.5, "loop": false, "exit": "spinA", "exitDuration": 0.2},
            {"name": "pose", "clip": "lift", "length": 1, "loop": false}
        ],
        "clips": {
            "turn": {"channels": [{"bone": "hips", "property": "rotation.y", "keys": [[0, 0], [1, 360]]}]},
            "turnTilted": {"channels": [
                {"bone": "hips", "property": "rotation.y", "keys": [[0, 0], [1, 360]]},
                {"bone": "root", "property": "rotation.z", "keys": [[0, 10]]}]},
            "slide": {"channels": [{"bone": "hips", "property": "position.x", "keys": [[0, 1]]}]},
            "lift": {"channels": [{"bone": "root", "property": "position.y", "keys": [[0, 0], [1, 1]]}]}
        }})");
    return AnimatorController::Parse(json, "test controller", TwoBoneRig());
}

// Heading of +z after the hips' rotation, in degrees 0..360.
inline float HipsYaw(const Animator& animator) {
    glm::vec3 forward = animator.pose()[1].rotation * glm::vec3(0, 0, 1);
    float yaw = std::atan2(forward.x, forward.z) * 57.2957795f;
    return yaw < 0 ? yaw + 360 : yaw;
}

// Difference of two headings, folded into -180..180.
inline float YawStep(float from, float to) {
    float step = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
    return step;
}

class AnimTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60;
    Animator& MakeAnimator() {
        return world.CreateGameObject("dancer").AddComponent<Animator>(TestController());
    }
    // Advances by whole frames; `seconds` should be a multiple of kFrame.
    void Run(Animator& animator, float seconds) {
        int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) animator.Advance(kFrame);
    }
    LogCapture log;
    World world;
};

}  // namespace engine::testing
