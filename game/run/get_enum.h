#pragma once
// Data of a blade choice window; no game code reads or writes it.
#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/resources/field_table.h"

namespace engine {
class Text;
}

enum class BladeType { Stinger = 0, Cross = 1, Gyro = 2, Flower = 3, Blade = 4, Bloom = 5 };

constexpr auto EnumNames(BladeType) {
    using N = engine::EnumName<BladeType>;
    return std::array{N{BladeType::Stinger, "Stinger"}, N{BladeType::Cross, "Cross"},
                      N{BladeType::Gyro, "Gyro"},       N{BladeType::Flower, "Flower"},
                      N{BladeType::Blade, "Blade"},     N{BladeType::Bloom, "Bloom"}};
}

class GetEnum : public engine::Behaviour<GetEnum> {
  public:
    BladeType bladeType = BladeType::Stinger;
    int windowID = 0;
    int price = 0;
    engine::Ref<engine::Text> priceTag;
    engine::Ref<engine::Text> selectText;

    GetEnum() = default;
    // Out of line: copying the text references needs the widget type, which this header
    // leaves out so it can be included next to the 3D text.
    GetEnum(const GetEnum& other);
};
