#pragma once
// The sub-commands of the `pirouette` executable; each returns the process exit status.
#include <string>
#include <vector>

int RunPlay(const std::vector<std::string>& args);
int RunSim(const std::vector<std::string>& args);
int RunPrefs(const std::vector<std::string>& args);
int RunLevels(const std::vector<std::string>& args);
int RunSounds(const std::vector<std::string>& args);
int RunTraceReport(const std::vector<std::string>& args);
