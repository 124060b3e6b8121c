#pragma once
// Which content a build plays: a hash of each file under the content folder, so a recorded
// session can say what it was recorded with and a replay can name what has changed.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// {"levels/level_01.json": "<16 hex digits>", ...}: every file under `root` but the notes
// (*.md), by its path from `root` with forward slashes. FNV-1a over the bytes: a name for the
// content, not a guard against tampering.
nlohmann::json ContentFingerprint(const std::filesystem::path& root);

// Empty when both name the same content; else what differs, level files (under levels/)
// apart from settings (the rest), each file named as changed, added or removed:
// "level files differ: levels/level_03.json changed; settings differ: Game/a.json added".
std::string DescribeContentChange(const nlohmann::json& recorded, const nlohmann::json& current);

}  // namespace engine
