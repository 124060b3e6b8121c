/*
 * Converts boxed values to text and JSON and back, and keeps a dictionary as a plain list of
 * pairs. Both conversions out of a Value visit the variant, so each Visitor needs an operator for
 * every alternative. Dictionary lookups scan the list from the front, and its JSON form converts
 * each value through Value::ToJson.
 */
#include "services/value.h"

#include <array>
#include <charconv>

namespace services {
namespace {

// The type matters: 0.1f gives "0.1", while the same number widened to double would give
// "0.10000000149011612".
template <class T>
std::string Shortest(T number) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
    if (error != std::errc()) return std::to_string(number);
    return std::string(buffer.data(), end);
}

}  // namespace

Value::Value(const char* text) {
    // Building a std::string from a null pointer is undefined, so null leaves the variant at its
    // first alternative, absent.
    if (text) data_ = std::string(text);
}

std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(std::int64_t value) const { return std::to_string(value); }
        std::string operator()(float value) const { return Shortest(value); }
        std::string operator()(double value) const { return Shortest(value); }
        std::string operator()(const std::string& value) const { return value; }
    };
    return std::visit(Visitor{}, data_);
}

nlohmann::json Value::ToJson() const {
    struct Visitor {
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool value) const { return value; }
        nlohmann::json operator()(std::int64_t value) const { return value; }
        // JSON stores this as a double, so a float read back through FromJson holds a double and
        // no longer compares equal to the original Value.
        nlohmann::json operator()(float value) const { return value; }
        nlohmann::json operator()(double value) const { return value; }
        nlohmann::json operator()(const std::string& value) const { return value; }
    };
    return std::visit(Visitor{}, data_);
}

Value Value::FromJson(const nlohmann::json& json) {
    if (json.is_null()) return Value();
    if (json.is_boolean()) return Value(json.get<bool>());
    if (json.is_number_unsigned()) return Value(json.get<std::uint64_t>());
    if (json.is_number_integer()) return Value(json.get<std::int64_t>());
    // Also matches whole numbers, so it must follow the integer tests; placed earlier, 5 would be
    // boxed as a double.
    if (json.is_number()) return Value(json.get<double>());
    if (json.is_string()) return Value(json.get<std::string>());
    // One way only: [1,2] becomes the text "[1,2]", which ToJson then writes as a string.
    return Value(json.dump());
}

Dictionary::Dictionary(std::initializer_list<Entry> entries) {
    // Going through Set keeps keys unique: a=1, b=2, a=3 ends as a=3, b=2.
    for (const auto& [key, value] : entries) Set(key, value);
}

void Dictionary::Set(std::string key, Value value) {
    for (auto& entry : entries_)
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    entries_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into the entry list, so a later Set that appends a key may invalidate it.
const Value* Dictionary::Find(std::string_view key) const {
    for (const auto& entry : entries_)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

nlohmann::ordered_json Dictionary::ToJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries_) out[key] = value.ToJson();
    return out;
}

}  // namespace services
