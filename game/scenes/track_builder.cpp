/*
 * Turns a level's path and finish data into scene objects. Layout cuts a path into short strips
 * and resolves which surface kind covers each part of its width; SurfaceOf turns those strips into
 * a triangle mesh for one kind, and BuildSurface gives each kind present its own collider object
 * and look. BuildPath has to come first, because the surface is sampled from the PathCreator it
 * returns. BuildFinish stands apart from the paths and works from FinishData alone.
 */
#include "game/scenes/track_builder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/mesh_collider.h"
#include "game/run/base_class.h"
#include "game/run/color_blend.h"
#include "game/scenes/art/track_look.h"

using engine::Vector3;

namespace {

using Interval = TrackBuilder::SurfacePiece;

// Lays [left, right] of `kind` over the intervals, which cover the width side by side.
void Paint(std::vector<Interval>& intervals, const SurfaceStretch& stretch) {
    // Whatever the stretch covers is cut away and replaced, so a later stretch wins over an
    // earlier one. Painting a gap [-1, 2] over ground [-4, 4] leaves ground [-4, -1], gap [-1, 2],
    // ground [2, 4].
    std::vector<Interval> out;
    for (const Interval& piece : intervals) {
        if (piece.right <= stretch.left || piece.left >= stretch.right) {
            out.push_back(piece);
            continue;
        }
        // Both tests can hold for one piece: a stretch in its middle splits it in two.
        if (piece.left < stretch.left) out.push_back({piece.left, stretch.left, piece.kind});
        if (piece.right > stretch.right) out.push_back({stretch.right, piece.right, piece.kind});
    }
    out.push_back({stretch.left, stretch.right, stretch.kind});
    // The new piece was appended last; SurfaceOf needs left-to-right order to find touching
    // neighbours.
    std::sort(out.begin(), out.end(),
              [](const Interval& a, const Interval& b) { return a.left < b.left; });
    intervals = std::move(out);
}

std::shared_ptr<engine::Material> MakeMaterial(const char* name, engine::Color color) {
    return std::make_shared<engine::Material>(name, color);
}

}  // namespace

engine::PathCreator& TrackBuilder::BuildPath(const PathData& data, int index,
                                             engine::Transform* parent) {
    engine::GameObject& object = engine::CreateGameObject("Path" + std::to_string(index), parent);
    return object.AddComponent<engine::PathCreator>(engine::BezierPath(data.points));
}

std::vector<TrackBuilder::SurfaceStrip> TrackBuilder::Layout(const PathData& data, float length) {
    std::vector<SurfaceStrip> strips;
    if (length <= 0) return strips;
    std::vector<float> cuts;
    // Rounding up keeps each step within kSurfaceStep: a length of 2.5 gives 3 steps of about
    // 0.83.
    int steps = std::max(1, static_cast<int>(std::ceil(length / kSurfaceStep)));
    for (int i = 0; i <= steps; ++i)
        cuts.push_back(length * static_cast<float>(i) / static_cast<float>(steps));
    for (const SurfaceStretch& stretch : data.stretches) {
        // Each stretch boundary becomes a cut too, so a surface starts and ends where the data
        // says rather than at the nearest step. Clamping keeps a stretch that overruns the path
        // from adding cuts beyond its ends.
        cuts.push_back(std::clamp(stretch.from, 0.0f, length));
        cuts.push_back(std::clamp(stretch.to, 0.0f, length));
    }
    std::sort(cuts.begin(), cuts.end());
    // A stretch starting at 0 repeats the first cut; without merging near-equal cuts there would
    // be strips of no length, and flat triangles in the mesh.
    cuts.erase(
        std::unique(cuts.begin(), cuts.end(), [](float a, float b) { return b - a < 1e-4f; }),
        cuts.end());

    float half = data.width / 2;
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        float d0 = cuts[c], d1 = cuts[c + 1];
        // No stretch begins or ends inside a strip, bar the merging tolerance, so testing the
        // midpoint decides for the whole strip.
        float mid = (d0 + d1) / 2;
        std::vector<Interval> intervals{{-half, half, SurfaceKind::Ground}};
        for (const SurfaceStretch& stretch : data.stretches)
            if (stretch.from <= mid && mid <= stretch.to) Paint(intervals, stretch);
        // Gaps are dropped only after all stretches are painted, so the hole is what remains
        // uncovered. A strip that is gap across its full width stays in the list with no pieces.
        std::erase_if(intervals, [](const Interval& i) { return i.kind == SurfaceKind::Gap; });
        strips.push_back({d0, d1, std::move(intervals)});
    }
    return strips;
}

TrackBuilder::SurfaceMesh TrackBuilder::SurfaceOf(const PathData& data,
                                                  const engine::PathCreator& path,
                                                  SurfaceKind kind) {
    SurfaceMesh mesh;
    for (const SurfaceStrip& strip : Layout(data, path.length())) {
        const std::vector<Interval>& intervals = strip.pieces;
        // The end of one strip and the start of the next are sampled at the same distance, so
        // their edges meet without cracks, on curves too.
        Vector3 p0 = path.GetPointAtDistance(strip.from), p1 = path.GetPointAtDistance(strip.to);
        Vector3 r0 = path.GetRotationAtDistance(strip.from) * Vector3(1, 0, 0);
        Vector3 r1 = path.GetRotationAtDistance(strip.to) * Vector3(1, 0, 0);
        for (std::size_t i = 0; i < intervals.size(); ++i) {
            if (intervals[i].kind != kind) continue;
            // Neighbours of the same kind become one quad.
            float left = intervals[i].left;
            // Advancing i here also keeps the outer loop from visiting the merged pieces again.
            // Ground on both sides of a gap stays two quads, as the edges there don't touch.
            while (i + 1 < intervals.size() && intervals[i + 1].kind == kind &&
                   intervals[i + 1].left - intervals[i].right < 1e-4f)
                ++i;
            float right = intervals[i].right;
            // Quads share no vertices: each adds four, in the order near left, near right, far
            // left, far right, and its indices count from base.
            int base = static_cast<int>(mesh.vertices.size());
            mesh.vertices.push_back(p0 + r0 * left);
            mesh.vertices.push_back(p0 + r0 * right);
            mesh.vertices.push_back(p1 + r1 * left);
            mesh.vertices.push_back(p1 + r1 * right);
            // Faces up: forward × right points down, so the winding runs left, ahead, right.
            for (int index : {base, base + 2, base + 1, base + 1, base + 2, base + 3})
                mesh.triangles.push_back(index);
        }
    }
    return mesh;
}

void TrackBuilder::BuildSurface(const PathData& data, const engine::PathCreator& path, int index,
                                engine::Transform* parent) {
    // The look is built from these strips, not from the mesh, whose arrays are moved into the
    // collider below.
    std::vector<SurfaceStrip> strips = Layout(data, path.length());
    for (SurfaceKind kind : {SurfaceKind::Ground, SurfaceKind::Ice}) {
        SurfaceMesh surface = SurfaceOf(data, path, kind);
        // A path without ice, say, gets no empty ice object.
        if (surface.triangles.empty()) continue;
        bool ice = kind == SurfaceKind::Ice;
        engine::GameObject& object =
            engine::CreateGameObject((ice ? "Ice" : "Ground") + std::to_string(index), parent);
        object.SetLayer(engine::LayerMask::NameToLayer(ice ? "Ice" : BaseClass::GROUND));
        object.AddComponent<engine::MeshCollider>(std::move(surface.vertices),
                                                  std::move(surface.triangles));
        art::BuildTrackLook(strips, path, data.width / 2, kind, object);
    }
}

void TrackBuilder::AddLabel(engine::GameObject& object, const std::string& text, float fontSize) {
    object.AddComponent<engine::TextMesh>(text).fontSize = fontSize;
}

engine::Transform& TrackBuilder::BuildFinish(const FinishData& data, engine::Transform* parent) {
    engine::GameObject& finish = engine::CreateGameObject("Finish", parent);

    // The stage before the landing area, safe ground.
    engine::GameObject& stage = engine::CreateGameObject("EndStage", &finish.transform());
    stage.SetLayer(engine::LayerMask::NameToLayer(BaseClass::GROUND));
    stage.SetTag(BaseClass::END_PLATFORM);
    Vector3 stageSize{8, 1, data.platformLength};
    // Sinking the centre by half the height puts the top level with the platform point, and moving
    // it back half the length ends the stage there: with the platform at z 100 and a length of 20,
    // it spans z 80 to 100.
    stage.transform().SetPosition(data.platform + Vector3(0, -0.5f, -data.platformLength / 2));
    stage.AddComponent<engine::MeshFilter>(engine::PrimitiveMesh::Box(stageSize));
    stage.AddComponent<engine::MeshRenderer>(MakeMaterial("EndStage", {1, 0.85f, 0.9f, 1}));
    stage.AddComponent<engine::BoxCollider>(stageSize);

    engine::GameObject& marker = engine::CreateGameObject("EndPlatform", &finish.transform());
    marker.transform().SetPosition(data.platform);

    // One band of the multiplier: a slab with its number painted flat on it, inside its own
    // band, so no number ever covers another's. On the ground layer for the dancer's shadow
    // (it has no collider: the landing is worked out from the distance flown).
    engine::GameObject& tile = engine::World::Current().CreateTemplate("LandingTile");
    tile.SetLayer(engine::LayerMask::NameToLayer(BaseClass::GROUND));
    // Slightly shorter than the 10-unit spacing, at 9.6, which leaves a 0.4 gap between
    // neighbouring bands.
    Vector3 tileSize{8, 0.2f, kTileLength * 0.96f};
    tile.AddComponent<engine::MeshFilter>(engine::PrimitiveMesh::Box(tileSize));
    tile.AddComponent<engine::MeshRenderer>(MakeMaterial("LandingTile", engine::Color::white()));
    engine::GameObject& label = engine::CreateGameObject("Label", &tile.transform());
    // The top face is at 0.1; lifting the label to 0.12 keeps it from flickering against the slab.
    label.transform().SetLocalPosition({0, tileSize.y / 2 + 0.02f, -0.4f});
    label.transform().SetLocalEulerAngles({90, 0, 0});
    AddLabel(label, "x", 3.6f);

    engine::GameObject& row = engine::CreateGameObject("LandingTiles", &marker.transform());
    auto& blend = row.AddComponent<ColorBlend>();
    blend.tile = &tile;
    blend.offset = {0, 0, kTileLength};
    blend.startColor = data.startColor;
    blend.endColor = data.endColor;
    blend.count = data.tiles;
    // Create comes after the fields it works from are set, and before the loop below, which walks
    // the bands as children of the row.
    blend.Create();
    // Each number in white or dark plum, whichever reads better on its band's colour.
    constexpr engine::Color kDark{0.36f, 0.1f, 0.29f, 1};
    for (engine::Transform* band : row.transform().children()) {
        auto* renderer = band->gameObject().GetComponent<engine::Renderer>();
        auto* number = band->gameObject().GetComponentInChildren<engine::TextMesh>(true);
        if (!renderer || !number || !renderer->sharedMaterial()) continue;
        const engine::Color face = renderer->sharedMaterial()->color;
        // On equal contrast white wins.
        number->color = engine::Color::Contrast(engine::Color::white(), face) >=
                                engine::Color::Contrast(kDark, face)
                            ? engine::Color::white()
                            : kDark;
    }
    return marker.transform();
}
