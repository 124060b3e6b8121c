#pragma once
// The layer's console logger: every line is tagged "[QuorSdk]: " and wrapped in a colour tag
// whose #RRGGBB text comes from a small converter of its own.
#include <string>
#include <string_view>

#include "engine/graphics/color.h"
#include "sdk/quor_sdk_configuretion_info.h"

namespace QuorSdk {

class QuorSdkLogger {
  public:
    static constexpr const char* kTag = "[QuorSdk]: ";

    // Start hook: reads the configuration asset.
    static void OnGameStart();

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // An absent message writes the tag alone.
    static void Log(const char* message) { Log(Text(message)); }
    static void LogWarning(const char* message) { LogWarning(Text(message)); }
    static void LogError(const char* message) { LogError(Text(message)); }

    static std::string GetHexColorFromRGBColor(const engine::Color& color);
    // The fractional form is not used anywhere, so the flag changes nothing.
    static std::string GetHexValue(float value, bool considerDecimalPoint = false);
    static std::string DecimalToHexNumeric(int value);

    // The line as it goes to the engine's log, colour tag included.
    static std::string Format(const engine::Color& color, std::string_view message);

    static const QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo;

  private:
    static std::string_view Text(const char* message) {
        return message ? std::string_view(message) : std::string_view();
    }
};

}  // namespace QuorSdk
