/*
 * Converts preference entries to one JSON text and back, with the kind stored beside each value.
 * The kind is needed because JSON numbers alone do not tell an int from a float such as 3. Parsing
 * is all or nothing: one bad entry rejects the whole text, and the caller gets a message through
 * error, which must not be null.
 */
#include "engine/prefs/prefs_json.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

bool FitsInt(const nlohmann::json& value) {
    // Unsigned numbers are checked in their own type, because one above the signed 64-bit range
    // would turn negative in the conversion below. 2147483647 passes and 2147483648 does not.
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

}  // namespace

std::string PrefsToJson(const std::vector<PrefEntry>& entries) {
    // Starts as an object so that an empty list is written as {} and not null, which the parser
    // would refuse.
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : entries) {
        nlohmann::json shown;
        std::visit([&](const auto& v) { shown = v; }, value);
        stored[key] = {{"kind", std::string(PrefKindName(KindOf(value)))}, {"value", shown}};
    }
    return nlohmann::json{{"version", 1}, {"entries", stored}}.dump();
}

std::optional<std::vector<PrefEntry>> ParsePrefsJson(const std::string& text, std::string* error) {
    // With exceptions turned off, bad syntax gives a discarded value, which is tested next.
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (stored.is_discarded() || !stored.is_object() || !stored.contains("entries") ||
        !stored["entries"].is_object()) {
        *error = "not a preferences object";
        return std::nullopt;
    }
    std::vector<PrefEntry> entries;
    for (const auto& [key, entry] : stored["entries"].items()) {
        // A missing or non-text kind becomes empty text, which matches no branch below and ends in
        // the error.
        auto kind = entry.is_object() && entry.contains("kind") && entry["kind"].is_string()
                        ? entry["kind"].get<std::string>()
                        : std::string();
        const nlohmann::json* value =
            entry.is_object() && entry.contains("value") ? &entry["value"] : nullptr;
        // A number written as 3.0 is a JSON float and is refused for an int.
        if (kind == "int" && value && FitsInt(*value))
            entries.push_back({key, value->get<int>()});
        else if (kind == "float" && value && (value->is_number() || value->is_null()))
            // JSON has no NaN or infinity: they are written as null.
            entries.push_back({key, value->is_null() ? std::numeric_limits<float>::quiet_NaN()
                                                     : value->get<float>()});
        else if (kind == "text" && value && value->is_string())
            entries.push_back({key, value->get<std::string>()});
        else {
            *error = "entry \"" + key + "\" is not an int, float or text entry";
            return std::nullopt;
        }
    }
    return entries;
}

}  // namespace engine
