#pragma once
// The states an animator can be in, their clips, and its float parameters.
//
// File (JSON):
// {"name": "...", "rig": "rig.json" (a file next to this one), "defaultState": "idle",
//  "parameters": {"spin_speed": 1},
//  "states": [{"name": "spin1", "clip": "spin", "length": 0.5, "loop": true,
//              "speed": 1, "speedParameter": "spin_speed"},
//             {"name": "kickL", "clip": "kickL", "length": 0.6, "loop": false,
//              "exit": "spin1", "exitDuration": 0.25}, ...],
//  "clips": {"spin": {"channels": [...]}, ...}}
// `length` is in seconds at speed 1. A state plays at speed × its speed parameter. A one-shot
// (loop false) with an `exit` cross-fades to that state when it ends, over `exitDuration` of
// its own length; without one it holds its last pose.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/rig.h"

namespace engine {

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1 holds the rest pose
    float length = 1;
    bool loop = true;
    float speed = 1;
    int speedParameter = -1;  // index into the parameters; -1 for none
    int exit = -1;            // state a one-shot returns to; -1 for none
    float exitDuration = 0.25f;
};

class AnimatorController {
  public:
    struct Parameter {
        std::string name;
        float defaultValue = 0;
    };

    const std::string& name() const { return name_; }
    const std::shared_ptr<const Rig>& rig() const { return rig_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    const std::vector<Parameter>& parameters() const { return parameters_; }
    int defaultState() const { return defaultState_; }
    // -1 when there is none by that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Every load of one path gives the same controller; null (logged) when the file is
    // unusable. Bad entries inside a usable file are logged and fall back.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // `rig` is used when the JSON names none; a rig it names is looked for next to `file`.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& json,
                                                     std::string_view origin,
                                                     std::shared_ptr<const Rig> rig = nullptr,
                                                     const std::filesystem::path& file = {});

  private:
    std::string name_;
    std::shared_ptr<const Rig> rig_;
    std::vector<AnimatorState> states_;
    std::vector<AnimationClip> clips_;
    std::vector<Parameter> parameters_;
    int defaultState_ = -1;
};

}  // namespace engine
