/*
 * Builds a controller from JSON and looks up its states and parameters by name. Load resolves the
 * path, reads the JSON and hands it to Parse, keeping each success in a cache. Parse works in
 * dependency order: the rig comes first because clips are parsed against it, then parameters and
 * clips because states refer to them by index, then the states, and last the links between states.
 * Names become indices on the way, with -1 for none, so the finished states need no lookups by
 * name.
 */
#include "engine/anim/animator_controller.h"

#include <map>

#include "engine/anim/anim_json.h"
#include "engine/core/log.h"

namespace engine {

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Never returns null: a bad entry is logged and then skipped or given a default, so even JSON
// without usable states gives a controller, with its default state at -1.
std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& json,
                                                              std::string_view origin,
                                                              std::shared_ptr<const Rig> rig,
                                                              const std::filesystem::path& file) {
    std::string where = "Animator controller \"" + std::string(origin) + "\"";
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController& c = *controller;
    c.name_ = AnimJson::Text(json, "name", origin, where);

    if (json.contains("rig")) {
        std::string rigName = AnimJson::Text(json, "rig", "", where);
        if (auto rigFile = AnimJson::Sibling(file, rigName, where + " rig")) {
            // The result replaces the caller's rig even when it is null, so a named rig that fails
            // to load ends as the empty "none" rig below. The caller's rig stays in use only when
            // no sibling path comes back.
            rig = Rig::Load(rigFile->string());
            if (!rig) Log::Error(where + ": rig \"" + rigName + "\" could not be loaded");
        }
    }
    // From here on the rig is never null, which the dereference in the clip loop relies on.
    c.rig_ = rig ? rig : std::make_shared<Rig>("none");

    if (auto parameters = json.find("parameters"); parameters != json.end()) {
        if (parameters->is_object()) {
            // A JSON object is walked in key order, so the indices follow the sorted names and not
            // the file: {"b": 1, "a": 2} puts a at 0 and b at 1.
            for (auto& [name, value] : parameters->items()) {
                float number = 0;
                if (value.is_number())
                    number = value.get<float>();
                else
                    Log::Warning(where + ": parameter \"" + name + "\" is not a number; using 0");
                c.parameters_.push_back({name, number});
            }
        } else {
            Log::Warning(where + ": \"parameters\" is not an object; no parameters");
        }
    }

    std::map<std::string, int, std::less<>> clipIndex;
    if (auto clips = json.find("clips"); clips != json.end()) {
        if (clips->is_object()) {
            for (auto& [name, clip] : clips->items()) {
                // The size before the push is the slot this clip is about to fill.
                clipIndex[name] = static_cast<int>(c.clips_.size());
                c.clips_.push_back(AnimationClip::Parse(clip, name, *c.rig_, where));
            }
        } else {
            Log::Warning(where + ": \"clips\" is not an object; no clips");
        }
    }

    auto states = json.find("states");
    if (states == json.end() || !states->is_array()) {
        Log::Error(where + ": \"states\" is not a list; the controller has no states");
        return controller;
    }
    // Exits may name later states: names first, then the links.
    std::vector<std::pair<std::string, std::string>> exits;
    for (std::size_t i = 0; i < states->size(); ++i) {
        const nlohmann::json& entry = (*states)[i];
        // The number counts entries of the JSON list, not kept states. If entry 1 of three is
        // skipped, entry 2 is logged as state 2 but lands at index 1.
        std::string place = where + " state " + std::to_string(i);
        if (!entry.is_object()) {
            Log::Warning(place + " is not an object; skipped");
            continue;
        }
        AnimatorState state;
        state.name = AnimJson::Text(entry, "name", "", place);
        // Unique names matter beyond this check, because the exit links below find both of their
        // ends by name.
        if (state.name.empty() || c.FindState(state.name) >= 0) {
            Log::Warning(place + ": the name is missing or used twice; skipped");
            continue;
        }
        place += " (\"" + state.name + "\")";
        std::string clipName = AnimJson::Text(entry, "clip", state.name, place);
        if (auto it = clipIndex.find(clipName); it != clipIndex.end())
            state.clip = it->second;
        else
            Log::Warning(place + ": no clip \"" + clipName + "\"; it holds the rest pose");
        state.length = AnimJson::Number(entry, "length", 1, place);
        // Written as a negated comparison so that a NaN is replaced as well as zero and negative
        // lengths.
        if (!(state.length > 0)) {
            Log::Warning(place + ": \"length\" must be above 0; using 1");
            state.length = 1;
        }
        state.loop = AnimJson::Flag(entry, "loop", true, place);
        state.speed = AnimJson::Number(entry, "speed", 1, place);
        if (entry.contains("speedParameter")) {
            std::string parameter = AnimJson::Text(entry, "speedParameter", "", place);
            state.speedParameter = c.FindParameter(parameter);
            if (state.speedParameter < 0 && !parameter.empty()) {
                Log::Warning(place + ": speed parameter \"" + parameter +
                             "\" is not declared; declared with 1");
                // The new parameter takes the next free index, and its value 1 leaves the state's
                // speed as it was. With two parameters declared it becomes index 2, and later
                // states naming it find it there without a warning.
                state.speedParameter = static_cast<int>(c.parameters_.size());
                c.parameters_.push_back({parameter, 1});
            }
        }
        // A negative duration becomes 0.
        state.exitDuration = std::max(0.0f, AnimJson::Number(entry, "exitDuration", 0.25f, place));
        std::string exit = AnimJson::Text(entry, "exit", "", place);
        if (!exit.empty()) {
            if (state.loop)
                Log::Warning(place + ": a looping state never ends; \"exit\" ignored");
            else
                exits.emplace_back(state.name, exit);
        }
        c.states_.push_back(std::move(state));
    }
    for (auto& [from, to] : exits) {
        int target = c.FindState(to);
        if (target < 0)
            Log::Warning(where + " state \"" + from + "\": exit \"" + to +
                         "\" is not a state; it holds its last pose");
        else
            c.states_[c.FindState(from)].exit = target;
    }

    std::string fallback = c.states_.empty() ? "" : c.states_.front().name;
    std::string initial = AnimJson::Text(json, "defaultState", fallback, where);
    // With no "defaultState" the first state's name is looked up, giving 0. With no states at all
    // the result stays -1 and the warning below is passed over.
    c.defaultState_ = c.FindState(initial);
    if (c.defaultState_ < 0 && !c.states_.empty()) {
        Log::Warning(where + ": default state \"" + initial + "\" is not a state; using \"" +
                     fallback + "\"");
        c.defaultState_ = 0;
    }
    return controller;
}

// The cache keeps each controller alive for the rest of the program, so a file changed on disk is
// not read again once it has loaded. A failed read is not stored, and the next call tries again.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> loaded;
    std::filesystem::path file = AnimJson::Resolve(path);
    // Normalizing is purely textual: "a/../b.json" and "b.json" share a key, while a symbolic link
    // and its target do not.
    std::string key = file.lexically_normal().string();
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;
    auto json = AnimJson::Read(file, "Animator controller");
    if (!json) return nullptr;
    std::shared_ptr<const AnimatorController> controller =
        Parse(*json, file.string(), nullptr, file);
    loaded.emplace(key, controller);
    return controller;
}

}  // namespace engine
