#pragma once
// The `pirouette levels` sub-commands beyond `check`; each returns the exit status.
#include <filesystem>
#include <string>
#include <vector>

int RunLevelsReport(const std::vector<std::string>& args);
int RunLevelsRender(const std::vector<std::string>& args);
int RunLevelsGenerate(const std::vector<std::string>& args);

// The files named, or every shipped level (regular ones in order, then the bonus levels).
std::vector<std::filesystem::path> LevelFilesOrShipped(const std::vector<std::string>& named);
