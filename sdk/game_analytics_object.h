#pragma once
// The object that the template "GameAnalytics/Quor_GameAnalytics" makes: it carries the
// GameAnalytics SDK's build settings, read from the asset of the same path.
#include <string>
#include <tuple>

#include "engine/core/component.h"
#include "engine/resources/field_table.h"

namespace QuorSdk {

struct GameAnalyticsSettings {
    // The keys stay in the asset; nothing logs them.
    std::string gameKey;
    std::string secretKey;
    std::string build = "1.0";

    static constexpr auto Fields() {
        using C = GameAnalyticsSettings;
        return std::tuple{engine::Field{"gameKey", &C::gameKey},
                          engine::Field{"secretKey", &C::secretKey},
                          engine::Field{"build", &C::build}};
    }
};

class GameAnalyticsObject : public engine::Behaviour<GameAnalyticsObject> {
  public:
    static constexpr const char* kTemplatePath = "GameAnalytics/Quor_GameAnalytics";

    const GameAnalyticsSettings* settings = nullptr;

    // Registers the template's builder; done once per process, before the start hooks run.
    static void RegisterTemplate();
};

}  // namespace QuorSdk
