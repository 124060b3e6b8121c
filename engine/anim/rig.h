#pragma once
// A skeleton of named bones and the poses the animator puts it in.
//
// File (JSON): {"name": "...", "bones": [{"name": "hips", "parent": "root",
//   "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]}, ...]}
// A bone's parent must come before it; a bone with no parent hangs from the animator's
// object. Positions are local to the parent bone.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/transform.h"

namespace engine {

struct BonePose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};
using Pose = std::vector<BonePose>;

// `weight` 0 gives `from`, 1 gives `to`; rotations take the short way round.
void BlendPoses(const Pose& from, const Pose& to, float weight, Pose& out);

class Rig {
  public:
    struct Bone {
        std::string name;
        int parent = -1;  // index of the parent bone, -1 for none
        BonePose rest;
    };

    Rig() = default;
    explicit Rig(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<Bone>& bones() const { return bones_; }
    // -1 when there is no such bone.
    int IndexOf(std::string_view bone) const;
    Pose RestPose() const;

    // Adds a bone; a duplicate name or an unknown parent is logged and refused (-1).
    int AddBone(std::string name, std::string_view parent, const BonePose& rest);

    // Every load of one path gives the same rig; null (logged) when the file is unusable.
    static std::shared_ptr<const Rig> Load(std::string_view path);
    // `origin` names the source in the log.
    static std::shared_ptr<Rig> Parse(const nlohmann::json& json, std::string_view origin);

  private:
    std::string name_;
    std::vector<Bone> bones_;
};

}  // namespace engine
