#pragma once
// A procedural clip: each channel moves one property of one bone as a curve over the clip's
// normalized time (0 to 1), optionally with a sine wave on top.
//
// File form, inside a controller: {"channels": [{"bone": "hips", "property": "rotation.y",
//   "keys": [[0, 0], [1, 360]], "smooth": false, "wave": {"amplitude": 5, "cycles": 2,
//   "phase": 0.25}}, ...]}
// Properties: rotation.x|y|z (Euler degrees added to the rest pose), position.x|y|z (units
// added to the rest pose), scale.x|y|z and scale (factors on the rest scale, 1 when absent).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/rig.h"

namespace engine {

class AnimationClip {
  public:
    enum class Property { Rotation, Position, Scale };
    struct Wave {
        float amplitude = 0;
        float cycles = 1;  // whole cycles keep a looping clip seamless
        float phase = 0;   // in cycles
    };
    struct Channel {
        int bone = -1;
        Property property = Property::Rotation;
        int axis = 0;                               // 0 x, 1 y, 2 z, -1 every axis (uniform scale)
        std::vector<std::pair<float, float>> keys;  // (time 0..1, value), sorted by time
        bool smooth = false;                        // ease in and out between keys
        Wave wave;
        float ValueAt(float t) const;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Channel>& channels() const { return channels_; }
    void AddChannel(Channel channel) { channels_.push_back(std::move(channel)); }

    // Writes the rig's pose at normalized time `t` (0..1) into `out`.
    void Evaluate(float t, const Rig& rig, Pose& out) const;

    // Channels naming a bone the rig lacks, or a property it cannot move, are logged and
    // dropped.
    static AnimationClip Parse(const nlohmann::json& json, std::string name, const Rig& rig,
                               std::string_view where);

  private:
    std::string name_;
    std::vector<Channel> channels_;
};

}  // namespace engine
