#pragma once
// A text file shipped with the game's resources, held as scene data holds it.
#include <optional>
#include <string>
#include <string_view>

namespace KOVA {

struct TextAsset {
    std::string name;
    std::string text;

    // The asset at resource path `path` (named after its last part), or empty with the
    // reason logged.
    static std::optional<TextAsset> Load(std::string_view path);
};

}  // namespace KOVA
