#pragma once
// Plain records as XML. A record is stored when it names its fields in the engine's field
// table (engine/resources/field_table.h: a static `Fields()` or a free `RecordFields`), the
// same table that settings assets use; enumerations need an `EnumNames` table. Fields may be
// bool, integers, floats, std::string, named enumerations, other such records and std::vector
// of any of these. The root element is named after the type (its class name without
// namespaces, or `static constexpr std::string_view XmlTypeName` when the record gives one),
// and each field is one element named after the field.
#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/text_trim.h"
#include "engine/resources/field_table.h"
#include "kova/enum_names.h"

namespace KOVA {

template <class T>
concept XmlSerializable = engine::FieldRecord<T> && std::default_initializable<T>;

// The element name of a record type.
template <class T>
std::string XmlTypeNameOf() {
    if constexpr (requires { std::string_view(T::XmlTypeName); }) {
        return std::string(T::XmlTypeName);
    } else {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled ? demangled : typeid(T).name();
        std::free(demangled);
        // "ns::Outer::Inner" -> "Inner"; template arguments would not make an XML name.
        if (auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
        if (auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
        return name;
    }
}

namespace xml_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Item = T;
};

template <class T>
concept Scalar = std::is_arithmetic_v<T> || std::same_as<T, std::string> || engine::NamedEnum<T>;

template <class T>
std::string ItemName() {
    if constexpr (std::same_as<T, bool>)
        return "boolean";
    else if constexpr (std::same_as<T, std::string>)
        return "string";
    else if constexpr (std::same_as<T, float>)
        return "float";
    else if constexpr (std::floating_point<T>)
        return "double";
    else if constexpr (std::signed_integral<T>)
        return sizeof(T) > 4 ? "long" : "int";
    else if constexpr (std::unsigned_integral<T>)
        return sizeof(T) > 4 ? "unsignedLong" : "unsignedInt";
    else if constexpr (XmlSerializable<T>)
        return XmlTypeNameOf<T>();
    else
        return "item";
}

template <std::floating_point F>
std::string FormatFloat(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string FormatScalar(const T& value) {
    if constexpr (std::same_as<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::same_as<T, std::string>)
        return value;
    else if constexpr (std::floating_point<T>)
        return FormatFloat(value);
    else if constexpr (engine::NamedEnum<T>)
        return EnumText(value);
    else
        return std::to_string(value);
}

// False when the text is not a value of T; `value` is then left as it was.
template <class T>
bool ParseScalar(std::string_view raw, T& value) {
    if constexpr (std::same_as<T, std::string>) {
        value = std::string(raw);
        return true;
    } else {
        std::string_view text = engine::Trim(raw);
        if constexpr (std::same_as<T, bool>) {
            if (text == "true" || text == "1")
                value = true;
            else if (text == "false" || text == "0")
                value = false;
            else
                return false;
            return true;
        } else if constexpr (engine::NamedEnum<T>) {
            auto parsed = EnumFromName<T>(text);
            if (!parsed) return false;
            value = *parsed;
            return true;
        } else {
            if constexpr (std::floating_point<T>) {
                // The XML names of the special values.
                constexpr T inf = std::numeric_limits<T>::infinity();
                if (text == "INF" || text == "+INF" || text == "-INF" || text == "NaN") {
                    value = text == "NaN"    ? std::numeric_limits<T>::quiet_NaN()
                            : text == "-INF" ? -inf
                                             : inf;
                    return true;
                }
            }
            if (!text.empty() && text.front() == '+') text.remove_prefix(1);
            T parsed{};
            auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
            if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
                return false;
            value = parsed;
            return true;
        }
    }
}

template <class T>
void Write(pugi::xml_node node, const T& value);

template <class T>
bool Read(pugi::xml_node node, T& value, const std::string& where, std::string& error);

template <class T>
void Write(pugi::xml_node node, const T& value) {
    if constexpr (XmlSerializable<T>) {
        std::apply(
            [&](const auto&... field) {
                (Write(node.append_child(std::string(field.name).c_str()), value.*(field.member)),
                 ...);
            },
            engine::FieldsOf<T>());
    } else if constexpr (IsVector<T>::value) {
        using Item = typename IsVector<T>::Item;
        for (const Item& item : value) Write(node.append_child(ItemName<Item>().c_str()), item);
    } else {
        static_assert(Scalar<T>, "this field type cannot be stored as XML");
        node.text().set(FormatScalar(value).c_str());
    }
}

// Absent fields keep their defaults; unknown elements are ignored.
template <class T>
bool Read(pugi::xml_node node, T& value, const std::string& where, std::string& error) {
    if constexpr (XmlSerializable<T>) {
        bool ok = true;
        std::apply(
            [&](const auto&... field) {
                ((ok = ok &&
                       [&] {
                           std::string name(field.name);
                           pugi::xml_node child = node.child(name.c_str());
                           return !child ||
                                  Read(child, value.*(field.member), where + "/" + name, error);
                       }()),
                 ...);
            },
            engine::FieldsOf<T>());
        return ok;
    } else if constexpr (IsVector<T>::value) {
        using Item = typename IsVector<T>::Item;
        T items;
        int index = 0;
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            Item item{};
            if (!Read(child, item, where + "[" + std::to_string(index++) + "]", error))
                return false;
            items.push_back(std::move(item));
        }
        value = std::move(items);
        return true;
    } else {
        static_assert(Scalar<T>, "this field type cannot be read from XML");
        const char* text = node.child_value();
        if (ParseScalar(text, value)) return true;
        error = where + ": \"" + text + "\" is not a valid " + ItemName<T>();
        return false;
    }
}

}  // namespace xml_detail

// The record as an XML document whose root is named after its type.
template <XmlSerializable T>
void WriteXmlRecord(pugi::xml_document& document, const T& record) {
    xml_detail::Write(document.append_child(XmlTypeNameOf<T>().c_str()), record);
}

// Empty, with the reason in `error`, when the document holds no record of type T.
template <XmlSerializable T>
std::optional<T> ReadXmlRecord(const pugi::xml_document& document, std::string& error) {
    pugi::xml_node root = document.document_element();
    std::string expected = XmlTypeNameOf<T>();
    if (!root) {
        error = "the document holds no record";
        return std::nullopt;
    }
    if (expected != root.name()) {
        error = "expected the record <" + expected + "> but found <" + root.name() + ">";
        return std::nullopt;
    }
    T record{};
    if (!xml_detail::Read(root, record, expected, error)) return std::nullopt;
    return record;
}

}  // namespace KOVA
