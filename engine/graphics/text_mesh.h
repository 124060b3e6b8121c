#pragma once
// Text standing in the 3D scene, such as the numbers on multiplier tiles.
#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/graphics/color.h"

#include "engine/graphics/text_anchor.h"

namespace engine {

class TextMesh final : public Behaviour<TextMesh> {
  public:
    TextMesh() = default;
    explicit TextMesh(std::string text) : text(std::move(text)) {}

    std::string text;
    Color color = Color::white();
    // Height of a line in the object's local units.
    float fontSize = 1;
    // Which point of the text block sits at the object's position.
    TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace engine
