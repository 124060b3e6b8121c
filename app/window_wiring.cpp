/*
 * Applies the service settings, then registers scenes and start hooks and connects the SDK layer;
 * problems in the settings are returned and do not stop the wiring.
 */
#include "app/game_wiring.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

void WireWindowGame(engine::World& world) {
    WireWindowGame(world, services::DefaultSettingsFile());
}

std::vector<std::string> WireWindowGame(engine::World& world,
                                        const std::filesystem::path& servicesFile) {
    auto problems = services::ConfigureFromFile(servicesFile);
    RegisterScenes(world);
    QuorSdk::RegisterStartHooks(world);
    ConnectSdkLayer();
    return problems;
}
