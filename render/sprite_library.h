#pragma once
// The pictures UI images name by sprite. The game's sprites are drawn in code and handed in
// by name; a few plain shapes are built in. An unknown name draws the image as a plain
// rectangle in its colour (said once in the log).
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/graphics/texture.h"

namespace render {

class SpriteLibrary {
  public:
    // Built in: "coin" (the currency coin) and "circle" (a white disc to tint).
    SpriteLibrary();

    void Register(std::string name, std::shared_ptr<engine::Texture> texture);
    // Null for an empty or unknown name.
    std::shared_ptr<engine::Texture> Find(std::string_view name);

  private:
    std::map<std::string, std::shared_ptr<engine::Texture>, std::less<>> sprites_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace render
