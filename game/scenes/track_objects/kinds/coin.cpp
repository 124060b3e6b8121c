// coin: a row of "count" spinning coins "spacing" apart along the track, 1 unit above "y";
// each flies to the coin counter when the dancer touches it, reaching scale "targetScale" in
// "duration" seconds, and adds one coin when it arrives.
#include "engine/core/log.h"
#include "engine/graphics/primitive_mesh.h"
#include "game/run/coin_collect.h"
#include "game/scenes/track_objects.h"
#include "game/scenes/track_objects/track_object_kind.h"
#include "game/scenes/track_objects/track_object_parts.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace track_parts;

namespace {

// Coins hover this far above their entry's height.
constexpr float kCoinHeight = 1;

GameObject& BuildCoinRow(const ObjectData& data, engine::Transform* parent,
                         const engine::PathCreator* path) {
    GameObject& row = Child("Coins", parent);
    if (!path) {
        engine::Log::Error("coin " + data.place + ": a row of coins needs its path");
        return row;
    }
    float spacing = data.Number("spacing");
    for (int i = 0; i < data.Integer("count"); ++i) {
        float at = data.at + spacing * static_cast<float>(i);
        CoinCollect& coin = TrackObjects::BuildCoin(
            data.Number("targetScale"), data.Number("duration"), true, &row.transform());
        coin.transform().SetPosition(
            TrackObjects::PlacePosition(*path, at, data.x, data.y + kCoinHeight));
        coin.transform().SetRotation(TrackObjects::PlaceRotation(*path, at, data.turn));
    }
    return row;
}

}  // namespace

TRACK_OBJECT_KIND(coin) {
    return {
        .name = "coin",
        .fields = {IntegerField("count", 1, 1, 100), NumberField("spacing", 2, 0.5f, 50),
                   NumberField("targetScale", 0.3f, 0, 5), NumberField("duration", 0.6f, 0.05f, 5)},
        .build = BuildCoinRow,
        .check =
            [](const ObjectData& data, float pathLength, const TrackObjectKind::Report& report) {
                float last = data.at +
                             data.Number("spacing") * static_cast<float>(data.Integer("count") - 1);
                if (pathLength > 0 && last > pathLength)
                    report("count", "the row of coins runs past the end of its path");
            },
        .placesItself = true};
}
