#pragma once
// Colours in settings assets are objects of four channels: {"r": 1, "g": 0, "b": 0, "a": 1}.
#include <tuple>

#include "engine/graphics/color.h"
#include "engine/resources/field_table.h"

namespace engine {

constexpr auto RecordFields(const Color*) {
    return std::tuple{Field{"r", &Color::r}, Field{"g", &Color::g}, Field{"b", &Color::b},
                      Field{"a", &Color::a}};
}

}  // namespace engine
