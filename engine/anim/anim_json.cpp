/*
 * Locates animation files, loads them as JSON objects and picks typed values out of them, without
 * letting malformed data throw. Resolve and Sibling produce paths, Read turns a path into an
 * object, and the field readers then work on that object or on objects nested in it. The readers
 * treat a missing key as normal and return the fallback silently, while a key of the wrong kind
 * also goes through Bad, which logs a warning. No state is kept between calls.
 */
#include "engine/anim/anim_json.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Builds messages such as: walk.json: "speed" is not a finite number; using 1.000000.
void Bad(std::string_view where, std::string_view key, std::string_view why,
         std::string_view fallback) {
    Log::Warning(std::string(where) + ": \"" + std::string(key) + "\" " + std::string(why) +
                 "; using " + std::string(fallback));
}

}  // namespace

std::filesystem::path AnimJson::Resolve(std::string_view path) {
    std::filesystem::path given(path);
    return given.is_absolute() ? given : Resources::Root() / given;
}

std::optional<std::filesystem::path> AnimJson::Sibling(const std::filesystem::path& of,
                                                       std::string_view name,
                                                       std::string_view where) {
    std::filesystem::path relative(name);
    // The root name test also catches drive-relative Windows names such as "C:walk.json", which do
    // not count as absolute.
    bool escapes = relative.empty() || relative.is_absolute() || relative.has_root_name();
    // Whole path parts are compared, so "a..b.json" passes, while "sub/../walk.json" is refused
    // even though it would end up in the same folder.
    for (const auto& part : relative)
        if (part == "..") escapes = true;
    if (escapes) {
        Log::Error(std::string(where) + ": \"" + std::string(name) +
                   "\" must name a file in the same folder or below it; ignored");
        return std::nullopt;
    }
    return of.parent_path() / relative;
}

std::optional<nlohmann::json> AnimJson::Read(const std::filesystem::path& file,
                                             std::string_view kind) {
    std::ifstream in(file);
    if (!in) {
        Log::Error(std::string(kind) + " \"" + file.string() + "\": cannot open the file");
        return std::nullopt;
    }
    // The last argument turns parse exceptions off; a syntax error yields a discarded value
    // instead, which is tested next.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) {
        Log::Error(std::string(kind) + " \"" + file.string() + "\": not valid JSON");
        return std::nullopt;
    }
    if (!json.is_object()) {
        Log::Error(std::string(kind) + " \"" + file.string() +
                   "\": the top level is not an object");
        return std::nullopt;
    }
    return json;
}

float AnimJson::Number(const nlohmann::json& object, std::string_view key, float fallback,
                       std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_number()) {
        // The check follows the conversion to float, so a number too large for a float, such as
        // 1e39, is rejected along with the wrong types.
        float value = it->get<float>();
        if (std::isfinite(value)) return value;
    }
    Bad(where, key, "is not a finite number", std::to_string(fallback));
    return fallback;
}

bool AnimJson::Flag(const nlohmann::json& object, std::string_view key, bool fallback,
                    std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Only JSON booleans count; 0, 1 and "true" fall back with a warning.
    if (it->is_boolean()) return it->get<bool>();
    Bad(where, key, "is not true or false", fallback ? "true" : "false");
    return fallback;
}

std::string AnimJson::Text(const nlohmann::json& object, std::string_view key,
                           std::string_view fallback, std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return std::string(fallback);
    if (it->is_string()) return it->get<std::string>();
    Bad(where, key, "is not text", "\"" + std::string(fallback) + "\"");
    return std::string(fallback);
}

Vector3 AnimJson::Vector(const nlohmann::json& object, std::string_view key,
                         const Vector3& fallback, std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The type and size are tested before the elements are indexed below. One bad component
    // replaces the whole vector with the fallback, never just that component.
    if (it->is_array() && it->size() == 3 &&
        std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
        Vector3 value((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
        if (std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z))
            return value;
    }
    Bad(where, key, "is not three finite numbers",
        "[" + std::to_string(fallback.x) + ", " + std::to_string(fallback.y) + ", " +
            std::to_string(fallback.z) + "]");
    return fallback;
}

}  // namespace engine
