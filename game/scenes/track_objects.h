#pragma once
// Builds the objects that dress a level's track from the entries of its level file: each
// kind by its registration (game/scenes/track_objects/kinds/<kind>.cpp, which also says what
// the kind is and reads), as an object tree with its meshes, materials, colliders, tags,
// layers and the run components that make it act.
//
// Build stands an object on its path: `at` along path `path`, `x` to the right and `y` above
// the track, turned `turn` degrees about the track's vertical. Figures (bystanders, ragdolls,
// rivals) are turned round to face the dancer.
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
    // entry naming a path or a kind that does not exist is logged and skipped.
    static void Build(const ObjectData& data, const std::vector<engine::PathCreator*>& paths,
                      engine::Transform* parent);
    // Builds one entry at `parent`'s origin facing +z, on no path (rows need one and stay
    // empty); null for an unknown kind.
    static engine::GameObject* BuildUnplaced(const ObjectData& data, engine::Transform* parent);

    // One coin; `pickup` gives it the trigger the dancer touches (a rival's coins have none).
    static CoinCollect& BuildCoin(float targetScale, float duration, bool pickup,
                                  engine::Transform* parent);
    // Teeth of a saw blade of the named type (an unknown name gets the "Blade" count).
    static int BladeTeeth(const std::string& blade);
};
