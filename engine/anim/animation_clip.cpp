/*
 * Turns clip JSON into channels bound to rig bone indices, and evaluates those channels into a
 * full pose. Parse resolves bone names and properties once, so Evaluate works with plain indices.
 * For each channel Evaluate asks ValueAt for a number, gathers the numbers per bone as offsets,
 * and lays them on the rig's rest pose. Bones without channels therefore come out at rest. A clip
 * should be evaluated with the rig it was parsed against, because the stored indices mean nothing
 * for a rig with another bone order.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/anim_json.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Splits text such as "rotation.y" into a property and an axis, here Rotation and 1. It may
// already have written `property` when it returns false, so callers must drop both outputs on
// failure.
bool ParseProperty(std::string_view text, AnimationClip::Property& property, int& axis) {
    auto dot = text.find('.');
    std::string_view head = text.substr(0, dot);
    if (head == "rotation")
        property = AnimationClip::Property::Rotation;
    else if (head == "position")
        property = AnimationClip::Property::Position;
    else if (head == "scale")
        property = AnimationClip::Property::Scale;
    else
        return false;
    if (dot == std::string_view::npos) {
        // Without a dot the name covers all axes, which is accepted for scale alone; "rotation" by
        // itself is refused.
        axis = -1;
        return property == AnimationClip::Property::Scale;
    }
    std::string_view tail = text.substr(dot + 1);
    if (tail == "x")
        axis = 0;
    else if (tail == "y")
        axis = 1;
    else if (tail == "z")
        axis = 2;
    else
        return false;
    return true;
}

}  // namespace

// Takes the keyed curve, or 0 when there are no keys, and adds the wave. Keys must be sorted by
// time, since the search below is binary. Before the first key and after the last one the curve
// holds the end value.
float AnimationClip::Channel::ValueAt(float t) const {
    float value = 0;
    if (!keys.empty()) {
        if (t <= keys.front().first)
            value = keys.front().second;
        else if (t >= keys.back().first)
            value = keys.back().second;
        else {
            // Finds the first key later than t. The two tests above rule out both ends, so `next`
            // and the key before it exist. With keys (0.5, 1) and (0.5, 3) in the middle of a
            // curve, t = 0.5 starts from the second one, so equal times make a clean jump to 3.
            auto next =
                std::upper_bound(keys.begin(), keys.end(), t,
                                 [](float time, const auto& key) { return time < key.first; });
            auto previous = next - 1;
            float span = next->first - previous->first;
            float f = span > 0 ? (t - previous->first) / span : 1;
            // Flattens the slope at both keys: f = 0.25 becomes 0.15625, while 0, 0.5 and 1 stay
            // put.
            if (smooth) f = f * f * (3 - 2 * f);
            value = previous->second + (next->second - previous->second) * f;
        }
    }
    // With amplitude 5, cycles 2 and phase 0.25 the wave adds 5 at t = 0 and about 0 at t = 0.125.
    if (wave.amplitude != 0)
        value += wave.amplitude * std::sin(kTwoPi * (wave.cycles * t + wave.phase));
    return value;
}

void AnimationClip::Evaluate(float t, const Rig& rig, Pose& out) const {
    const auto& bones = rig.bones();
    std::size_t count = bones.size();
    // Offsets gathered per bone, then laid on the rest pose.
    struct Offsets {
        Vector3 rotation{0, 0, 0};
        Vector3 position{0, 0, 0};
        Vector3 scale{1, 1, 1};
        bool rotated = false;
    };
    // Reused between calls: clips are evaluated for every figure every frame.
    static thread_local std::vector<Offsets> offsets;
    // Resets every bone to neutral offsets, 0 for rotation and position and 1 for scale, so
    // nothing carries over from the previous clip.
    offsets.assign(count, Offsets{});
    for (const Channel& channel : channels_) {
        // Channels added through AddChannel are not checked there, so an index outside this rig is
        // skipped here.
        if (channel.bone < 0 || static_cast<std::size_t>(channel.bone) >= count) continue;
        Offsets& o = offsets[channel.bone];
        float value = channel.ValueAt(t);
        switch (channel.property) {
            case Property::Rotation:
                // Rotation and position channels on the same axis add up, so 10 and 20 degrees
                // give 30. Scale channels multiply, so 2 and 0.5 cancel out.
                o.rotation[channel.axis] += value;
                o.rotated = true;
                break;
            case Property::Position:
                o.position[channel.axis] += value;
                break;
            case Property::Scale:
                if (channel.axis < 0)
                    o.scale *= value;
                else
                    o.scale[channel.axis] *= value;
                break;
        }
    }
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const BonePose& rest = bones[i].rest;
        out[i].position = rest.position + offsets[i].position;
        // The offset is multiplied on the right, so it turns the bone about its own rest axes.
        // Bones without a rotation channel skip the Euler conversion and keep the rest rotation
        // exactly.
        out[i].rotation = offsets[i].rotated
                              ? rest.rotation * EulerToQuaternion(offsets[i].rotation)
                              : rest.rotation;
        out[i].scale = rest.scale * offsets[i].scale;
    }
}

// Always returns a usable clip. Trouble with the clip as a whole leaves it without channels, which
// evaluates to the rest pose; trouble inside one channel drops only that channel, and the others
// are kept.
AnimationClip AnimationClip::Parse(const nlohmann::json& json, std::string name, const Rig& rig,
                                   std::string_view where) {
    AnimationClip clip(std::move(name));
    std::string place = std::string(where) + " clip \"" + clip.name_ + "\"";
    if (!json.is_object()) {
        Log::Warning(place + " is not an object; it holds the rest pose");
        return clip;
    }
    auto channels = json.find("channels");
    if (channels == json.end()) return clip;
    if (!channels->is_array()) {
        Log::Warning(place + ": \"channels\" is not a list; it holds the rest pose");
        return clip;
    }
    for (std::size_t i = 0; i < channels->size(); ++i) {
        const nlohmann::json& entry = (*channels)[i];
        std::string at = place + " channel " + std::to_string(i);
        if (!entry.is_object()) {
            Log::Warning(at + " is not an object; dropped");
            continue;
        }
        Channel channel;
        std::string bone = AnimJson::Text(entry, "bone", "", at);
        channel.bone = rig.IndexOf(bone);
        if (channel.bone < 0) {
            Log::Warning(at + ": the rig has no bone \"" + bone + "\"; dropped");
            continue;
        }
        std::string property = AnimJson::Text(entry, "property", "", at);
        if (!ParseProperty(property, channel.property, channel.axis)) {
            Log::Warning(at + ": \"" + property +
                         "\" is not rotation.x|y|z, position.x|y|z, scale.x|y|z or scale; dropped");
            continue;
        }
        // Keys are optional, as a channel may consist of a wave alone.
        if (auto keys = entry.find("keys"); keys != entry.end()) {
            bool valid = keys->is_array();
            if (valid)
                for (const auto& key : *keys) {
                    // One malformed key drops the whole channel, including the keys already
                    // copied, because `channel` is local to this pass of the loop.
                    if (!key.is_array() || key.size() != 2 || !key[0].is_number() ||
                        !key[1].is_number()) {
                        valid = false;
                        break;
                    }
                    float time = key[0].get<float>(), value = key[1].get<float>();
                    if (!std::isfinite(time) || !std::isfinite(value)) {
                        valid = false;
                        break;
                    }
                    // Times outside the clip are pulled to its ends, so a key at 1.2 lands at 1.
                    channel.keys.emplace_back(std::clamp(time, 0.0f, 1.0f), value);
                }
            if (!valid) {
                Log::Warning(at + ": \"keys\" must be a list of [time, value] numbers; dropped");
                continue;
            }
            // ValueAt needs this order. A stable sort keeps keys with equal times in file order,
            // which decides the direction of a jump.
            std::stable_sort(channel.keys.begin(), channel.keys.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        }
        channel.smooth = AnimJson::Flag(entry, "smooth", false, at);
        if (auto wave = entry.find("wave"); wave != entry.end()) {
            if (wave->is_object()) {
                // The amplitude defaults to 0, so a wave object that does not set it has no
                // effect.
                channel.wave.amplitude = AnimJson::Number(*wave, "amplitude", 0, at + " wave");
                channel.wave.cycles = AnimJson::Number(*wave, "cycles", 1, at + " wave");
                channel.wave.phase = AnimJson::Number(*wave, "phase", 0, at + " wave");
            } else {
                Log::Warning(at + ": \"wave\" is not an object; ignored");
            }
        }
        // A scale channel with neither keys nor wave would squash the bone to nothing.
        if (channel.property == Property::Scale && channel.keys.empty()) channel.keys = {{0, 1}};
        clip.channels_.push_back(std::move(channel));
    }
    return clip;
}

}  // namespace engine
