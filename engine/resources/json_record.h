#pragma once
// Fills records described by a field table (field_table.h) from JSON, field by field.
// Members the JSON lacks keep their defaults, members the record lacks are ignored, and a
// member of the wrong type is logged as an error naming the source and the field, then
// keeps its default while the others still load.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/resources/color_fields.h"
#include "engine/resources/field_table.h"

namespace engine {

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Counts and logs the problems of one read.
class ReadContext {
  public:
    explicit ReadContext(std::string_view source) : source_(source) {}
    void WrongType(const std::string& field, std::string_view expected,
                   const nlohmann::json& found);
    void BadValue(const std::string& field, const std::string& problem);
    int errors() const { return errors_; }

  private:
    std::string_view source_;
    int errors_ = 0;
};

std::string JoinField(const std::string& parent, std::string_view name);
std::string IndexField(const std::string& parent, std::size_t index);
std::string Quoted(const nlohmann::json& value);

template <class T>
bool ReadValue(const nlohmann::json& json, T& out, const std::string& field, ReadContext& context);

template <class T>
bool ReadInteger(const nlohmann::json& json, T& out, const std::string& field,
                 ReadContext& context) {
    if (!json.is_number_integer()) {
        context.WrongType(field, "an integer", json);
        return false;
    }
    bool fits;
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        fits = value <= static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    } else {
        auto value = json.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>)
            fits = value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                   value <= static_cast<std::int64_t>(std::numeric_limits<T>::max());
        else
            fits = value >= 0 && static_cast<std::uint64_t>(value) <= std::numeric_limits<T>::max();
    }
    if (!fits) {
        context.BadValue(field, json.dump() + " is out of range");
        return false;
    }
    out = json.is_number_unsigned() ? static_cast<T>(json.get<std::uint64_t>())
                                    : static_cast<T>(json.get<std::int64_t>());
    return true;
}

template <class E>
bool ReadEnum(const nlohmann::json& json, E& out, const std::string& field, ReadContext& context) {
    using Underlying = std::underlying_type_t<E>;
    // Names as written by hand, numbers as an editor serializes enums.
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& entry : NamesOf<E>())
            if (entry.name == text) {
                out = entry.value;
                return true;
            }
    } else if (json.is_number_integer()) {
        Underlying number{};
        ReadContext quiet("");
        if (ReadInteger(json, number, field, quiet))
            for (const auto& entry : NamesOf<E>())
                if (static_cast<Underlying>(entry.value) == number) {
                    out = entry.value;
                    return true;
                }
    } else {
        context.WrongType(field, "a name or a number", json);
        return false;
    }
    std::string known;
    for (const auto& entry : NamesOf<E>()) {
        if (!known.empty()) known += ", ";
        known += entry.name;
    }
    context.BadValue(field, Quoted(json) + " is not one of " + known);
    return false;
}

template <class T>
bool ReadRecordFields(const nlohmann::json& json, T& out, const std::string& field,
                      ReadContext& context) {
    if (!json.is_object()) {
        context.WrongType(field, "an object", json);
        return false;
    }
    std::apply(
        [&](const auto&... entries) {
            auto readOne = [&](const auto& entry) {
                auto it = json.find(entry.name);
                if (it == json.end()) return;
                auto& member = out.*(entry.member);
                ReadValue(*it, member, JoinField(field, entry.name), context);
            };
            (readOne(entries), ...);
        },
        FieldsOf<T>());
    return true;
}

template <class T>
bool ReadValue(const nlohmann::json& json, T& out, const std::string& field, ReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            context.WrongType(field, "true or false", json);
            return false;
        }
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(json, out, field, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            context.WrongType(field, "a number", json);
            return false;
        }
        double value = json.get<double>();
        if (std::abs(value) > static_cast<double>(std::numeric_limits<T>::max())) {
            context.BadValue(field, json.dump() + " is out of range");
            return false;
        }
        out = static_cast<T>(value);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            context.WrongType(field, "text", json);
            return false;
        }
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T>, "an enum field needs an EnumNames(E) table");
        return ReadEnum(json, out, field, context);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            context.WrongType(field, "a list", json);
            return false;
        }
        // A list with a bad entry keeps its default as a whole rather than losing places.
        T items;
        bool good = true;
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            if (!ReadValue(json[i], item, IndexField(field, i), context)) good = false;
            items.push_back(std::move(item));
        }
        if (good) out = std::move(items);
        return good;
    } else if constexpr (FieldRecord<T>) {
        return ReadRecordFields(json, out, field, context);
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be read from JSON");
    }
}

// Parses `text`; logs and returns discarded JSON when it is not valid.
nlohmann::json ParseOrLog(std::string_view text, std::string_view source);
void LogNotAnObject(std::string_view source, const nlohmann::json& json);

}  // namespace json_detail

// Fills `record` from a JSON object. `source` names where the JSON came from (a file, a
// URL) in error lines. True when every present field was read.
template <FieldRecord T>
bool ReadJsonRecord(const nlohmann::json& json, T& record, std::string_view source) {
    if (!json.is_object()) {
        json_detail::LogNotAnObject(source, json);
        return false;
    }
    json_detail::ReadContext context(source);
    json_detail::ReadRecordFields(json, record, std::string(), context);
    return context.errors() == 0;
}

// The same from JSON text, such as an HTTP reply body. False when the text is not a JSON
// object or a field could not be read; `record` then holds what could be read.
template <FieldRecord T>
bool ParseJsonRecord(std::string_view text, T& record, std::string_view source) {
    nlohmann::json json = json_detail::ParseOrLog(text, source);
    if (json.is_discarded()) return false;
    return ReadJsonRecord(json, record, source);
}

}  // namespace engine
