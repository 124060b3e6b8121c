#pragma once
// Reading the animation files (rigs and controllers): where they are, and their fields,
// each bad value logged with the file and the place and replaced by its default.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/transform.h"

namespace engine {

class AnimJson {
  public:
    // An absolute path as it is; a relative one from the content root (the one settings
    // assets use, see Resources::Root), e.g. "anim/tutu_controller.json".
    static std::filesystem::path Resolve(std::string_view path);
    // A file named inside another file, relative to that file's folder. Absolute names and
    // ".." steps are refused (logged) so a data file cannot point outside its folder.
    static std::optional<std::filesystem::path> Sibling(const std::filesystem::path& of,
                                                        std::string_view name,
                                                        std::string_view where);
    // The file's JSON object, or empty after logging why not.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& file,
                                              std::string_view kind);

    // Field readers: `where` names the file and place for the log.
    static float Number(const nlohmann::json& object, std::string_view key, float fallback,
                        std::string_view where);
    static bool Flag(const nlohmann::json& object, std::string_view key, bool fallback,
                     std::string_view where);
    static std::string Text(const nlohmann::json& object, std::string_view key,
                            std::string_view fallback, std::string_view where);
    static Vector3 Vector(const nlohmann::json& object, std::string_view key,
                          const Vector3& fallback, std::string_view where);
};

}  // namespace engine
