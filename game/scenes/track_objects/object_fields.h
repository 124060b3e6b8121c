#pragma once
// The values of one track object's own fields, by field name, as its level-file entry gives
// them. What the entry leaves out is read from the kind's registration (its default).
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/transform.h"
#include "engine/graphics/color.h"

// One key of a curve: `value` at `t` (0 to 1), straight lines between keys.
struct CurveKey {
    float t = 0;
    float value = 0;
    bool operator==(const CurveKey&) const = default;
};

using FieldValue = std::variant<float, int, bool, std::string, engine::Vector3, engine::Color,
                                std::vector<CurveKey>>;
using FieldValues = std::map<std::string, FieldValue, std::less<>>;
