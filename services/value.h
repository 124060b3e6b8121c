#pragma once
// Boxed values and ordered dictionaries, as the analytics SDKs take their event parameters.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace services {

// Absent, a bool, a whole number, a real number or a text.
class Value {
  public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : data_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T value) : data_(static_cast<std::int64_t>(value)) {}
    Value(float value) : data_(value) {}
    Value(double value) : data_(value) {}
    // A null pointer is an absent value.
    Value(const char* text);
    Value(std::string text) : data_(std::move(text)) {}
    Value(std::string_view text) : data_(std::string(text)) {}

    bool IsAbsent() const { return std::holds_alternative<std::monostate>(data_); }
    // Empty for an absent value; "True"/"False" for a bool; the shortest form that reads
    // back for a real number.
    std::string ToString() const;
    nlohmann::json ToJson() const;
    // A JSON scalar as a value; objects and arrays are kept as their JSON text.
    static Value FromJson(const nlohmann::json& json);

    bool operator==(const Value&) const = default;

  private:
    std::variant<std::monostate, bool, std::int64_t, float, double, std::string> data_;
};

// Keys in the order they were first set; setting a key again replaces its value in place.
class Dictionary {
  public:
    using Entry = std::pair<std::string, Value>;

    Dictionary() = default;
    Dictionary(std::initializer_list<Entry> entries);

    void Set(std::string key, Value value);
    const Value* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    // An object with the keys in their order.
    nlohmann::ordered_json ToJson() const;
    bool operator==(const Dictionary&) const = default;

  private:
    std::vector<Entry> entries_;
};

}  // namespace services
