#pragma once
// How a plain record names its fields, so readers can fill it by name without reflection.
//
// A record lists its fields in a static member:
//     static constexpr auto Fields() {
//         return std::tuple{engine::Field{"speed", &Settings::speed},
//                           engine::Field{"colour", &Settings::colour}};
//     }
// (or, for a type it cannot change, a free function `RecordFields(const T*)` found by
// argument-dependent lookup). An enum used as a field names its values with a free
// function `EnumNames(E)` returning `std::array<engine::EnumName<E>, N>`.
// Field types: bool, integers, floating point, std::string, named enums, records, and
// std::vector of any of these.
#include <array>
#include <concepts>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

template <class R, class M>
struct Field {
    std::string_view name;
    M R::*member;
};
template <class R, class M>
Field(std::string_view, M R::*) -> Field<R, M>;

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class T>
concept HasMemberFields = requires {
    T::Fields();
};

template <class T>
concept HasFreeFields = requires(const T* record) {
    RecordFields(record);
};

template <class T>
concept FieldRecord = std::is_class_v<T> &&(HasMemberFields<T> || HasFreeFields<T>);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
    EnumNames(value);
};

template <FieldRecord T>
constexpr auto FieldsOf() {
    if constexpr (HasMemberFields<T>)
        return T::Fields();
    else
        return RecordFields(static_cast<const T*>(nullptr));
}

template <NamedEnum E>
constexpr auto NamesOf() {
    return EnumNames(E{});
}

// The name of an enum value, or empty when the table does not list it.
template <NamedEnum E>
constexpr std::string_view NameOf(E value) {
    for (const auto& entry : NamesOf<E>())
        if (entry.value == value) return entry.name;
    return {};
}

}  // namespace engine
