// rival: a rival dancer on the "AI" layer, tagged "Enemy": "move" (StandsStill, MoveAlongX,
// MoveAlongZ) paces "movementDistance" from where she stands along world x or z (negative
// goes the other way); she wakes when the dancer is less than 70 units behind her along z,
// and carries "coins" coins, released 0.1 s apart when the dancer kicks her. Walking speed and
// her alternative looks come from the asset "Game/AIData".
//
// Kept apart from the 3D text of other kinds: the rival's headers reach the UI text widget.
#include <string>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/layer_mask.h"
#include "game/run/ai.h"
#include "game/run/ai_data.h"
#include "game/run/base_class.h"
#include "game/run/coin_collect.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/track_objects.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

namespace {

// The coins a rival carries: scale and seconds of their flight to the counter.
constexpr float kRivalCoinScale = 0.3f;
constexpr float kRivalCoinFlight = 0.6f;

AI_Type MoveOf(const std::string& move) {
    return move == "MoveAlongX"   ? AI_Type::MoveAlongX
           : move == "MoveAlongZ" ? AI_Type::MoveAlongZ
                                  : AI_Type::StandsStill;
}

// Her figure: the dancer's body in the rival's own colours (a plum leotard and tutu, dark
// bobbed hair), without the tutu's own animator. Her leotard is the torso's second slot and
// her tutu a plain colour, so the alternative looks of AIData recolour the whole dress.
DancerFigure RivalLook(engine::GameObject& rival) {
    DancerFigureOptions options;
    options.name = "Rival";
    options.tutuAnimator = false;
    options.wear = WornItems{1, 2, 0, 0, 2};
    DancerFigure figure = BuildDancerFigure(&rival.transform(), options);
    const engine::Color plum{0.52f, 0.22f, 0.55f, 1};
    for (const auto& piece : figure.elements->body)
        if (piece) piece->SetActive(false);
    if (figure.bodyMesh && figure.bodyMesh->sharedMaterials().size() > 1)
        figure.bodyMesh->sharedMaterials()[1]->color = plum;
    if (figure.elements->tutuMat) {
        figure.elements->tutuMat->mainTexture = nullptr;
        figure.elements->tutuMat->color = plum;
    }
    return figure;
}

engine::GameObject& BuildRival(const ObjectData& data, engine::Transform* parent,
                               const engine::PathCreator*) {
    engine::GameObject& rival = track_parts::Child("Rival", parent);
    rival.SetLayer(engine::LayerMask::NameToLayer("AI"));
    rival.SetTag(BaseClass::ENEMY);
    // A trigger: the player's probe finds her, but she never blocks the dancer.
    auto& collider = rival.AddComponent<engine::CapsuleCollider>();
    collider.SetRadius(0.5f);
    collider.SetHeight(1.8f);
    collider.SetCenter({0, 0.9f, 0});
    collider.SetIsTrigger(true);

    DancerFigure figure = RivalLook(rival);
    auto& ai = rival.AddComponent<AI>();
    ai.character = &figure.character->transform();
    ai.rig = figure.rig;
    ai.rigAnim = figure.rigAnim;
    ai.tutu = figure.tutu;
    ai.bodyMesh = figure.bodyMesh;
    ai.tutuMesh = figure.tutuMesh;
    ai.data = &AIData::Load();
    ai.typeOfAI = MoveOf(data.Text("move"));
    ai.movementDistance = data.Number("movementDistance");
    int coins = data.Integer("coins");
    for (int i = 0; i < coins; ++i) {
        CoinCollect& coin =
            TrackObjects::BuildCoin(kRivalCoinScale, kRivalCoinFlight, false, &rival.transform());
        coin.gameObject().SetName("RivalCoin" + std::to_string(i));
        // A little fan over her head, hidden until she is kicked.
        float spread = (static_cast<float>(i) - static_cast<float>(coins - 1) / 2) * 0.35f;
        coin.transform().SetLocalPosition({spread, 2.1f, 0});
        coin.gameObject().SetActive(false);
        ai.coins.emplace_back(&coin);
    }
    return rival;
}

}  // namespace

TRACK_OBJECT_KIND(rival) {
    return {
        .name = "rival",
        .fields = {ChoiceField("move", "StandsStill", {"StandsStill", "MoveAlongX", "MoveAlongZ"}),
                   NumberField("movementDistance", 0, -100, 100), IntegerField("coins", 0, 0, 50)},
        .build = BuildRival,
        .faceDancer = 180};
}
