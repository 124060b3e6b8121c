/*
 * Shares one instantiated template copy among callers. While the cached reference is empty, a call
 * loads the template and instantiates it again, so a failed attempt isn't remembered.
 */
#include "kova/game_assets.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"

namespace KOVA {

GameAssets* GameAssets::Instance() {
    if (_Instance) return _Instance.get();
    engine::GameObject* source = engine::Resources::LoadTemplate("GameAssets");
    if (!source) return nullptr;
    engine::GameObject& copy = engine::Instantiate(*source);
    _Instance = copy.GetComponent<GameAssets>();
    if (!_Instance)
        engine::Log::Error("GameAssets: the \"GameAssets\" template has no GameAssets component");
    return _Instance.get();
}

}  // namespace KOVA
