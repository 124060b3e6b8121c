// The rival builder of TrackObjects, apart from the others: the rival's headers reach the UI
// text widget, which cannot share a file with the 3D text of the other builders.
#include <string>

#include "engine/core/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "game/run/ai.h"
#include "game/run/ai_data.h"
#include "game/run/base_class.h"
#include "game/run/coin_collect.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/track_objects.h"

namespace {

// The coins a rival carries: scale and seconds of their flight to the counter.
constexpr float kRivalCoinScale = 0.3f;
constexpr float kRivalCoinFlight = 0.6f;

}  // namespace

engine::GameObject& TrackObjects::BuildRival(const ObjectData& data, engine::Transform* parent) {
    engine::GameObject& rival = engine::CreateGameObject("Rival", parent);
    rival.SetLayer(engine::LayerMask::NameToLayer("AI"));
    rival.SetTag(BaseClass::ENEMY);
    // A trigger: the player's probe finds her, but she never blocks the dancer.
    auto& collider = rival.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.5f);
    collider.SetHeight(1.8f);
    collider.SetCenter({0, 0.9f, 0});
    collider.SetIsTrigger(true);

    DancerFigureOptions options;
    options.name = "Rival";
    options.tutuAnimator = false;
    options.wear = WornItems{};
    DancerFigure figure = BuildDancerFigure(&rival.transform(), options);

    auto& ai = rival.AddComponent<AI>();
    ai.character = &figure.character->transform();
    ai.rig = figure.rig;
    ai.rigAnim = figure.rigAnim;
    ai.tutu = figure.tutu;
    ai.bodyMesh = figure.bodyMesh;
    ai.tutuMesh = figure.tutuMesh;
    ai.data = &AIData::Load();
    ai.typeOfAI = static_cast<AI_Type>(data.move);
    ai.movementDistance = data.movementDistance;
    for (int i = 0; i < data.coins; ++i) {
        CoinCollect& coin = BuildCoin(kRivalCoinScale, kRivalCoinFlight, false, &rival.transform());
        coin.gameObject().SetName("RivalCoin" + std::to_string(i));
        // A little fan over her head, hidden until she is kicked.
        float spread = (static_cast<float>(i) - static_cast<float>(data.coins - 1) / 2) * 0.35f;
        coin.transform().SetLocalPosition({spread, 2.1f, 0});
        coin.gameObject().SetActive(false);
        ai.coins.emplace_back(&coin);
    }
    return rival;
}
