#pragma once
// Setting up the stand-ins for a run: what they answer, and a clean slate between runs.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace services {

// Lets a scenario carry the sections the stand-ins read ("kit", "facebook", "firebase").
// Call before the scenario is parsed.
void RegisterScenarioSections();

// Replaces the settings with the defaults plus what `sections` (a scenario's sections, an
// object keyed by section name) says; sections of other services are ignored. Returns the
// problems found, each "<JSON pointer>: <reason>", also logged as errors; a value with a
// problem keeps its default.
std::vector<std::string> Configure(const nlohmann::json& sections);

// The same from a JSON file of sections, such as content/services.json. A missing or
// unreadable file, or an unknown top-level section, is a problem; the defaults then hold
// for what could not be read.
std::vector<std::string> ConfigureFromFile(const std::filesystem::path& path);

// content/services.json under the engine's content root.
std::filesystem::path DefaultSettingsFile();

// Back to the default settings, and every stand-in's state in the current world (and
// outside any world) forgotten: handlers, ads in progress, timers, notifications.
void ResetAll();

}  // namespace services
