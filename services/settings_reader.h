#pragma once
// Reads the stand-ins' settings from JSON sections ("kit", "facebook", "firebase").
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "services/service_settings.h"

namespace services {

// Fills `settings` from the sections it knows and leaves the others alone. Returns the
// problems, each "<JSON pointer>: <reason>"; a value with a problem keeps its default.
std::vector<std::string> ReadSettings(const nlohmann::json& sections, Settings& settings);

// The section names ReadSettings knows.
const std::vector<std::string>& SettingsSections();

}  // namespace services
