#pragma once
// Writes the stand-ins' settings back as JSON sections, every value spelled out, so a
// recording answers as the recorded session did whatever the defaults later become.
#include <nlohmann/json.hpp>

#include "services/service_settings.h"

namespace services {

// Sections ("kit", "facebook", "firebase") that ReadSettings reads back to `settings`.
nlohmann::json WriteSettings(const Settings& settings);

}  // namespace services
