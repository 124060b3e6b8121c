#pragma once
// What the track looks like (the colliders are built apart and never depend on it): the
// surface in bands across the track, so speed shows, with painted lines along every edge
// that drops away, a kerb of alternating colours along the outer edges, a skirt under every
// drop and caps where a gap begins or ends; ice frosted in pale blues and glossy. Cut into
// short pieces along the path, so what is behind the camera is not drawn.
#include "engine/core/game_object.h"
#include "engine/path/path_creator.h"
#include "game/scenes/track_builder.h"

namespace art {

// Adds the look of the `kind` pieces of `strips` as children of `surface` (on its layer).
void BuildTrackLook(const std::vector<TrackBuilder::SurfaceStrip>& strips,
                    const engine::PathCreator& path, float halfWidth, SurfaceKind kind,
                    engine::GameObject& surface);

}  // namespace art
