#pragma once
// Builders of the objects that dress a level's track: each kind as an object tree with its
// meshes, materials, colliders, tags, layers and the run components that make it act.
//
// Every Build* function makes its object under `parent` at the parent's origin, facing +z
// along the track, from the values of one level-file entry (ObjectData); Build makes any
// kind and stands it on its path: `at` ("at") along path `path` ("path"), `x` ("x") to the
// right and `y` ("y") above the track, turned `turn` ("turn") degrees about the track's
// vertical. Figures (bystanders, ragdolls, rivals) are turned round to face the dancer.
// Values a kind does not use are ignored.
//
// Kinds and the ObjectData members they read (the file's field names in brackets):
//
// - gate: a frame with a trigger the dancer passes through. `effect` ("effect", "dress+"
//   grows the tutu, "dress-" shrinks it) is the trigger's tag; `width` ("width") the opening
//   across the track. A plain object: the player switches its collider off when touched.
// - saw: a toothed blade standing across the track at blade height, turning about the track
//   direction by `rotationSpeed` ("rotationSpeed", degrees per frame) when `rotatable`
//   ("rotatable"), sliding from x = -2 to +2 and back every 4 s when `movable` ("movable"),
//   `offset` ("offset") seconds ahead of the others. `blade` ("blade": Stinger, Cross, Gyro,
//   Flower, Blade, Bloom) sets the number of teeth. The blade's trigger is tagged "dress-".
// - swing: a weight hanging from a gantry, sliding across between x = -2 and +2 in step with
//   every other swing; its weight is a trigger tagged `effect` ("effect", default "dress-").
// - log: a log `width` ("width") long lying across the track, turning at 100 degrees per
//   second about the vertical; a trigger tagged `effect` ("effect", default "dress-").
// - rotate: a turnstile turning by `speed` ("speed", degrees per second about x, y, z).
// - rotation: a turnstile turning by `speed`.y ("speed", degrees per second about the
//   vertical), shifted at random by up to 20 when the level starts.
// - spinner: a turnstile turning by `speed` ("speed", degrees per second about x, y, z).
//   For these three, an `effect` ("effect", "dress+" or "dress-") makes the arm a trigger
//   with that tag; without one the turnstile is scenery.
// - cloud: a puff drifting along world x at `cloudSpeed` ("speed", units per second).
// - hop: a little hopper that hops once when the player comes within 20 units: to `hopTo`
//   ("to", relative to where it stands) in `hopDuration` ("duration", seconds), its height
//   following `curve` ("curve", keys [t, value], straight lines between them: the height
//   above the landing point as a multiple of the starting height difference). An `effect`
//   ("effect") makes the hopper a trigger with that tag.
// - coin: a row of `count` ("count") spinning coins `spacing` ("spacing") apart along the
//   track, 1 unit above `y`; each flies to the coin counter when the dancer touches it,
//   reaching scale `targetScale` ("targetScale") in `duration` ("duration", seconds), and
//   adds one coin when it arrives.
// - bystander: a figure that falls over as one rag doll, pushed 45 along world +z, when
//   anything bumps into it.
// - ragdoll: a figure with a floating name `nameTag` ("nameTag") that the dancer knocks
//   over with a push of `push` ("push") towards where she is heading; the name disappears.
// - damper: a volume `size` ("size") that slows the bodies inside it, each physics step
//   keeping `retainRate` ("retainRate") of their speed while `shouldDamp` ("shouldDamp"),
//   and of their spin too when `shouldDampRotation` ("shouldDampRotation").
// - gates: from `at` to `end` ("end", included) along its path, every `interval`
//   ("interval") units, a pair of gates `width` ("width") wide side by side, one "dress+"
//   and one "dress-";
//   which side grows is random but the same side never grows more than `maxSequence`
//   ("maxSequence") pairs in a row.
// - rival: a rival dancer on the "AI" layer, tagged "Enemy": `move` ("move": StandsStill,
//   MoveAlongX, MoveAlongZ) paces `movementDistance` ("movementDistance") from where she
//   stands along world x or z (negative goes the other way); she wakes when the dancer is
//   less than 70 units behind her along z, and carries `coins` ("coins") coins, released
//   0.1 s apart when the dancer kicks her. Walking speed and her alternative looks come from the
//   asset "Game/AIData".
// - glow: a crystal whose glow pulses from `highColor` ("highColor") to `lowColor`
//   ("lowColor") and back every `period` ("period") seconds.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/path/path_creator.h"
#include "game/scenes/level_data.h"

class CoinCollect;

class TrackObjects {
  public:
    // Where an object `x` to the right and `y` above the track stands, `at` along `path`.
    static engine::Vector3 PlacePosition(const engine::PathCreator& path, float at, float x,
                                         float y);
    // The track's heading at `at`, turned `turn` degrees about the track's vertical.
    static engine::Quaternion PlaceRotation(const engine::PathCreator& path, float at, float turn);
    // Builds one entry of a level file under `parent`, placed on `paths[data.path]`. An
    // entry naming a path that does not exist is logged and skipped.
    static void Build(const ObjectData& data, const std::vector<engine::PathCreator*>& paths,
                      engine::Transform* parent);

    // The kinds, each at `parent`'s origin, facing +z.
    static engine::GameObject& BuildGate(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildSaw(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildSwing(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildLog(const ObjectData& data, engine::Transform* parent);
    // rotate, rotation and spinner.
    static engine::GameObject& BuildTurnstile(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildCloud(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildHop(const ObjectData& data, engine::Transform* parent);
    // One coin; `pickup` gives it the trigger the dancer touches (a rival's coins have none).
    static CoinCollect& BuildCoin(float targetScale, float duration, bool pickup,
                                  engine::Transform* parent);
    static engine::GameObject& BuildBystander(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildRagdoll(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildDamper(const ObjectData& data, engine::Transform* parent);
    static engine::GameObject& BuildGlow(const ObjectData& data, engine::Transform* parent);
    // The object carries the AI component.
    static engine::GameObject& BuildRival(const ObjectData& data, engine::Transform* parent);
    // Rows along a path: the coins of a coin entry, the pairs of a gates entry.
    static engine::GameObject& BuildCoinRow(const ObjectData& data, const engine::PathCreator& path,
                                            engine::Transform* parent);
    static engine::GameObject& BuildGateRow(const ObjectData& data, const engine::PathCreator& path,
                                            engine::Transform* parent);

    // Teeth of a saw blade of the named type (an unknown name gets the "Blade" count).
    static int BladeTeeth(const std::string& blade);
};
