/*
 * Builds skeletons from JSON and blends the poses made for them. Load caches what Parse makes, and
 * Parse passes each entry to AddBone, which decides whether the bone is accepted. A pose has no
 * names of its own: its entries match the rig's bones by position, so bone order is what ties the
 * two together.
 */
#include "engine/anim/rig.h"

#include <algorithm>
#include <map>

#include "engine/anim/anim_json.h"
#include "engine/core/log.h"

namespace engine {

void BlendPoses(const Pose& from, const Pose& to, float weight, Pose& out) {
    // Poses of different lengths blend only over their common start: 5 and 3 bones give 3.
    std::size_t count = std::min(from.size(), to.size());
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Position and scale blend linearly: a scale going from 1 to 3 at weight 0.25 gives 1.5.
        out[i].position = glm::mix(from[i].position, to[i].position, weight);
        out[i].scale = glm::mix(from[i].scale, to[i].scale, weight);
        out[i].rotation = glm::slerp(from[i].rotation, to[i].rotation, weight);
    }
}

int Rig::IndexOf(std::string_view bone) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == bone) return static_cast<int>(i);
    return -1;
}

// Entry i is the rest pose of bone i, so an index from IndexOf also fits the pose.
Pose Rig::RestPose() const {
    Pose pose;
    pose.reserve(bones_.size());
    for (const Bone& bone : bones_) pose.push_back(bone.rest);
    return pose;
}

// Keeps two rules: names are unique, and a parent's index is always lower than its child's, so one
// forward pass over the bones meets parents first. After root (0) and hips (1), adding a leg under
// hips returns 2 and stores parent 1.
int Rig::AddBone(std::string name, std::string_view parent, const BonePose& rest) {
    std::string where = "Rig \"" + name_ + "\": bone \"" + name + "\"";
    if (name.empty()) {
        Log::Warning("Rig \"" + name_ + "\": a bone has no name; skipped");
        return -1;
    }
    if (IndexOf(name) >= 0) {
        Log::Warning(where + " appears twice; the second is skipped");
        return -1;
    }
    int parentIndex = -1;
    if (!parent.empty()) {
        // The new bone is not in the list yet, so one that names itself as parent is refused too.
        // A refused bone also takes down later bones that name it as their parent.
        parentIndex = IndexOf(parent);
        if (parentIndex < 0) {
            Log::Warning(where + ": parent \"" + std::string(parent) +
                         "\" is not a bone listed before it; skipped");
            return -1;
        }
    }
    bones_.push_back({std::move(name), parentIndex, rest});
    return static_cast<int>(bones_.size()) - 1;
}

std::shared_ptr<Rig> Rig::Parse(const nlohmann::json& json, std::string_view origin) {
    std::string where = "Rig \"" + std::string(origin) + "\"";
    auto rig = std::make_shared<Rig>(AnimJson::Text(json, "name", origin, where));
    auto bones = json.find("bones");
    if (bones == json.end() || !bones->is_array()) {
        Log::Error(where + ": \"bones\" is not a list; the rig has no bones");
        // The rig comes back without bones rather than as null, so Load treats it as a success and
        // caches it.
        return rig;
    }
    for (std::size_t i = 0; i < bones->size(); ++i) {
        const nlohmann::json& bone = (*bones)[i];
        std::string place = where + " bone " + std::to_string(i);
        if (!bone.is_object()) {
            Log::Warning(place + " is not an object; skipped");
            continue;
        }
        BonePose rest;
        rest.position = AnimJson::Vector(bone, "position", rest.position, place);
        rest.rotation = EulerToQuaternion(AnimJson::Vector(bone, "rotation", Vector3(0), place));
        rest.scale = AnimJson::Vector(bone, "scale", rest.scale, place);
        rig->AddBone(AnimJson::Text(bone, "name", "", place),
                     AnimJson::Text(bone, "parent", "", place), rest);
    }
    return rig;
}

std::shared_ptr<const Rig> Rig::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const Rig>, std::less<>> loaded;
    std::filesystem::path file = AnimJson::Resolve(path);
    std::string key = file.lexically_normal().string();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    auto json = AnimJson::Read(file, "Rig");
    // Nothing is cached on failure, so a later call reads the file again.
    if (!json) return nullptr;
    std::shared_ptr<const Rig> rig = Parse(*json, file.string());
    loaded.emplace(key, rig);
    return rig;
}

}  // namespace engine
