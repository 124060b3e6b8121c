/*
 * Holds the parts of the JSON record reader that need no template: wording and counting problems,
 * building field paths, and turning text into JSON. The templates in the header build a path as
 * they descend and pass it to the context when a value does not fit. The context logs the problem
 * and counts it, and that count decides whether the whole read succeeded.
 */
#include "engine/resources/json_record.h"

#include "engine/core/log.h"
#include "engine/resources/json_text.h"

namespace engine::json_detail {
namespace {

std::string Describe(const nlohmann::json& value) {
    // Scalars are shown with their value, while lists and objects, which may be long, are named
    // only by kind.
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.dump();
        case nlohmann::json::value_t::string:
            return "the text " + value.dump();
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "the number " + value.dump();
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

}  // namespace

void ReadContext::WrongType(const std::string& field, std::string_view expected,
                            const nlohmann::json& found) {
    // ReadRecordFields ignores the result of each field, so this count is what makes
    // ReadJsonRecord return false.
    ++errors_;
    Log::Error(std::string(source_) + ": field '" + field + "' should be " + std::string(expected) +
               " but is " + Describe(found) + "; it keeps its default");
}

void ReadContext::BadValue(const std::string& field, const std::string& problem) {
    ++errors_;
    Log::Error(std::string(source_) + ": field '" + field + "': " + problem +
               "; it keeps its default");
}

std::string JoinField(const std::string& parent, std::string_view name) {
    // The top-level record has an empty path, so its fields get no leading dot: "speed", but
    // "colour.r" one level down.
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

std::string IndexField(const std::string& parent, std::size_t index) {
    // Counts from zero, and chains with JoinField: the third entry's field reads "waves[2].speed".
    return parent + "[" + std::to_string(index) + "]";
}

std::string Quoted(const nlohmann::json& value) {
    // Dumping puts text in quotes and escapes it, while numbers stay bare.
    return value.dump();
}

nlohmann::json ParseOrLog(std::string_view text, std::string_view source) {
    JsonFault fault;
    std::optional<nlohmann::json> parsed = ParseJson(text, fault);
    if (parsed) return std::move(*parsed);
    // A syntax error's text carries the line and column of the fault.
    if (fault.Overflow())
        Log::Error(std::string(source) + ": " + fault.Reason() + " at " +
                   LineAndColumn(text, fault.byte));
    else
        Log::Error(std::string(source) + ": not valid JSON (" + fault.Reason() + ")");
    // Discarded rather than null, since the text "null" is valid JSON and callers must be able to
    // tell the two apart.
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

void LogNotAnObject(std::string_view source, const nlohmann::json& json) {
    Log::Error(std::string(source) + ": expected a JSON object but found " + Describe(json));
}

}  // namespace engine::json_detail
