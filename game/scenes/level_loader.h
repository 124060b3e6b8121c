#pragma once
// Reads level files (JSON, see docs/levels.md) into LevelData and checks them: every
// problem is reported with the file, the place in it (a JSON pointer such as
// /objects/3/at, or line:column for broken JSON) and the reason. A level with any problem
// is not returned, so the game never starts it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/scenes/level_data.h"

struct LevelError {
    std::string file;
    std::string place;
    std::string reason;
    // "file: place: reason"
    std::string Describe() const;
};

class LevelLoader {
  public:
    static std::optional<LevelData> LoadFile(const std::filesystem::path& file,
                                             std::vector<LevelError>& errors);
    static std::optional<LevelData> Parse(std::string_view text, const std::string& file,
                                          std::vector<LevelError>& errors);
};
