#pragma once
// Rich-text markup of UI texts: colour, bold and italic tags and inline sprites.
#include <string>
#include <string_view>
#include <vector>

#include "engine/graphics/color.h"

namespace engine {

// A stretch of text drawn one way, or one inline sprite.
struct TextRun {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    int sprite = -1;         // inline sprite index, or -1
    std::string spriteName;  // inline sprite by name, when given so
    bool isSprite() const { return sprite >= 0 || !spriteName.empty(); }
    bool operator==(const TextRun&) const = default;
};

// Understands <color=#RRGGBB[AA]> or <color=name> ... </color>, <b> </b>, <i> </i> and
// <sprite=N>, <sprite index=N>, <sprite name="x">. Anything else in angle brackets is text.
class RichText {
  public:
    static std::vector<TextRun> Parse(std::string_view markup, const Color& baseColor);
    // The text a reader sees, with the tags and inline sprites left out.
    static std::string Strip(std::string_view markup);
};

}  // namespace engine
