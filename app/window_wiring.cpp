#include "app/game_wiring.h"
#include "sdk/start_hooks.h"
#include "services/services.h"

void WireWindowGame(engine::World& world) {
    services::ConfigureFromFile(services::DefaultSettingsFile());
    RegisterScenes(world);
    QuorSdk::RegisterStartHooks(world);
    ConnectSdkLayer();
}
