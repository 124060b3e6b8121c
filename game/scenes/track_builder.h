#pragma once
// Builds the track of a level: a path object per entry of the chain, the surface along each
// path (ground and ice as static triangle meshes on their physics layers, gaps left open),
// and the finish: the end platform and its row of numbered landing tiles.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/graphics/mesh.h"
#include "engine/path/path_creator.h"
#include "game/scenes/level_data.h"

class TrackBuilder {
  public:
    // Surface pieces are at most this long along the path, so curves stay smooth.
    static constexpr float kSurfaceStep = 1.0f;
    // The landing tiles are the multiplier's 10-unit bands.
    static constexpr float kTileLength = 10.0f;

    static engine::PathCreator& BuildPath(const PathData& data, int index,
                                          engine::Transform* parent);

    // The track's cross-section between two cuts along a path: pieces of surface side by
    // side across it, from the left (negative) to the right, gaps left out.
    struct SurfacePiece {
        float left, right;
        SurfaceKind kind;
    };
    struct SurfaceStrip {
        float from, to;  // distances along the path
        std::vector<SurfacePiece> pieces;
    };
    static std::vector<SurfaceStrip> Layout(const PathData& data, float length);

    // The top faces of one kind of surface along `path`, in world space (the path object
    // sits at the origin). Empty when the path has none of that kind.
    struct SurfaceMesh {
        std::vector<engine::Vector3> vertices;
        std::vector<int> triangles;
    };
    static SurfaceMesh SurfaceOf(const PathData& data, const engine::PathCreator& path,
                                 SurfaceKind kind);
    static void BuildSurface(const PathData& data, const engine::PathCreator& path, int index,
                             engine::Transform* parent);

    // Text standing in the scene (tile numbers, name tags).
    static void AddLabel(engine::GameObject& object, const std::string& text, float fontSize);

    // Returns the end platform marker (the start of the landing area).
    static engine::Transform& BuildFinish(const FinishData& data, engine::Transform* parent);
};
