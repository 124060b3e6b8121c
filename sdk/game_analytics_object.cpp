/*
 * Registers a template whose callback adds the analytics component and points its settings at the
 * asset loaded from the same path.
 */
#include "sdk/game_analytics_object.h"

#include "engine/core/game_object.h"
#include "engine/resources/resources.h"

namespace QuorSdk {

void GameAnalyticsObject::RegisterTemplate() {
    engine::Resources::RegisterTemplate(kTemplatePath, [](engine::GameObject& object) {
        object.AddComponent<GameAnalyticsObject>().settings =
            &engine::Resources::Load<GameAnalyticsSettings>(kTemplatePath);
    });
}

}  // namespace QuorSdk
