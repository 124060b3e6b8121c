/*
 * Checks the track built from level data: which surface lies where, and how the landing tiles are
 * placed, numbered and coloured. Path data is parsed from level text, turned into a path by
 * BuildPath and then either laid into the world by BuildSurface, to be probed with rays, or
 * returned as a bare mesh by SurfaceOf. The landing area is built by BuildFinish alone and needs
 * no path.
 */
#include "game/scenes/track_builder.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "engine/prefs/player_prefs.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/level_loader.h"

namespace {

class TrackBuilderTest : public ::testing::Test {
  protected:
    TrackBuilderTest() { engine::PlayerPrefs::Use(nullptr); }

    // Wraps the stretches in a level with one straight path, 40 long and 4 wide, so the track
    // covers x from -2 to 2 and z from 0 to 40. If the text does not parse, the test is marked
    // failed and continues with default data.
    PathData Path(const std::string& stretches) {
        std::vector<LevelError> errors;
        auto level = LevelLoader::Parse(
            R"({"paths": [{"anchors": [[0, 0, 0], [0, 0, 40]], "width": 4, "stretches": )" +
                stretches + R"(}], "finish": {"platform": [0, 0, 50]}})",
            "t.json", errors);
        EXPECT_TRUE(level) << (errors.empty() ? "" : errors.front().Describe());
        return level ? level->paths.front() : PathData{};
    }

    // The layer of the surface under (x, z), or -1 where there is none.
    int SurfaceAt(float x, float z) {
        engine::RaycastHit hit;
        // The ray starts 2 above the track and is 4 long, so it looks from y = 2 down to y = -2,
        // well past the surface at y = 0.
        if (!engine::Physics::Raycast({x, 2, z}, {0, -1, 0}, hit, 4)) return -1;
        return hit.collider->gameObject().layer();
    }

    engine::World world;
};

TEST_F(TrackBuilderTest, GroundIceAndGapsLieWhereTheStretchesSay) {
    // The ice names no left or right and so spans the full width, whereas the gap takes only the
    // left half, from x = -2 to the middle.
    PathData data = Path(R"([{"kind": "ice", "from": 10, "to": 20},
                             {"kind": "gap", "from": 25, "to": 30, "left": -2, "right": 0}])");
    engine::PathCreator& path = TrackBuilder::BuildPath(data, 0, nullptr);
    TrackBuilder::BuildSurface(data, path, 0, nullptr);
    world.Frame(1.0 / 60);
    int ground = engine::LayerMask::NameToLayer("Ground");
    int ice = engine::LayerMask::NameToLayer("Ice");
    EXPECT_EQ(SurfaceAt(0, 5), ground);
    // The edges lie at x = -2 and 2: this point is 0.1 inside, and the next one 0.2 outside.
    EXPECT_EQ(SurfaceAt(-1.9f, 5), ground);
    EXPECT_EQ(SurfaceAt(2.2f, 5), -1) << "beyond the edge";
    EXPECT_EQ(SurfaceAt(1, 15), ice);
    // Just short of the ice, which begins at z = 10.
    EXPECT_EQ(SurfaceAt(1, 9.8f), ground);
    EXPECT_EQ(SurfaceAt(-1, 27), -1) << "the gap on the left";
    // Same z as the line above but on the other half, which the gap leaves standing.
    EXPECT_EQ(SurfaceAt(1, 27), ground);
    EXPECT_EQ(SurfaceAt(-1, 31), ground);
    EXPECT_EQ(SurfaceAt(0, 41), -1) << "past the path's end";
}

TEST_F(TrackBuilderTest, LaterStretchesLieOverEarlierOnes) {
    PathData data = Path(
        R"([{"kind": "gap", "from": 10, "to": 20}, {"kind": "ice", "from": 12, "to": 14, "left": 0, "right": 1}])");
    engine::PathCreator& path = TrackBuilder::BuildPath(data, 0, nullptr);
    // SurfaceOf gives the mesh of one kind of surface, so the two kinds can be compared without
    // casting rays. The ice lies wholly inside the gap and must survive it, being listed later.
    auto ice = TrackBuilder::SurfaceOf(data, path, SurfaceKind::Ice);
    auto ground = TrackBuilder::SurfaceOf(data, path, SurfaceKind::Ground);
    // An empty mesh would satisfy the loop below without showing anything.
    ASSERT_FALSE(ice.vertices.empty());
    for (const auto& vertex : ice.vertices) {
        EXPECT_GE(vertex.z, 12 - 1e-3);
        EXPECT_LE(vertex.z, 14 + 1e-3);
        EXPECT_GE(vertex.x, -1e-3);
        EXPECT_LE(vertex.x, 1 + 1e-3);
    }
    // Each three indices form a triangle, judged by the mean z of its corners. Ground may touch
    // the gap's edge: corners at 9, 10 and 10 give 9.67, which is outside, while a triangle
    // reaching into the gap from 10 has its mean beyond 10.
    for (std::size_t t = 0; t < ground.triangles.size(); t += 3) {
        float z =
            (ground.vertices[ground.triangles[t]].z + ground.vertices[ground.triangles[t + 1]].z +
             ground.vertices[ground.triangles[t + 2]].z) /
            3;
        EXPECT_FALSE(z > 10 && z < 20) << "ground inside the gap at z = " << z;
    }
}

TEST_F(TrackBuilderTest, TheLandingTilesNumberTheTenUnitBandsAlongZ) {
    FinishData finish;
    // The platform is off the origin on all three axes, so a builder that ignored the offset would
    // be noticed.
    finish.platform = {1, -2, 100};
    finish.tiles = 10;
    engine::Transform& platform = TrackBuilder::BuildFinish(finish, nullptr);
    EXPECT_EQ(platform.position(), finish.platform);
    engine::Transform* row = platform.Find("LandingTiles");
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->childCount(), 10);
    // The bands start at the platform's own z: tile 0 is centred on 105 and reads x1, tile 9 is
    // centred on 195 and reads x10.
    for (int i = 0; i < 10; ++i) {
        engine::Transform* tile = row->GetChild(i);
        // Tile "x(i+1)" spans the band where the multiplier comes out as i + 1.
        EXPECT_NEAR(tile->position().z, 100 + 10 * i + 5, 1e-3);
        auto* label = tile->gameObject().GetComponentInChildren<engine::TextMesh>(true);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, "x" + std::to_string(i + 1));
    }
}

TEST_F(TrackBuilderTest, EveryLandingNumberOfTheShippedLevelsStandsOutFromItsTile) {
    GameScenes::Catalogue catalogue = GameScenes::Find(GameScenes::LevelsFolder());
    // Guards against a folder that yields no levels, in which case the loop would check nothing.
    ASSERT_FALSE(catalogue.levels.empty());
    for (const auto& file : catalogue.levels) {
        std::vector<LevelError> errors;
        auto level = LevelLoader::LoadFile(file, errors);
        ASSERT_TRUE(level) << file;
        // Each file adds another finish to the same world. Searching under the platform just
        // returned keeps the rows of earlier files out of it.
        engine::Transform* row =
            TrackBuilder::BuildFinish(level->finish, nullptr).Find("LandingTiles");
        ASSERT_NE(row, nullptr);
        for (engine::Transform* tile : row->children()) {
            auto* label = tile->gameObject().GetComponentInChildren<engine::TextMesh>(true);
            auto* renderer = tile->gameObject().GetComponent<engine::Renderer>();
            ASSERT_TRUE(label && renderer && renderer->sharedMaterial());
            // EXPECT rather than ASSERT, so one pale number does not hide the rest; the message
            // names the file and the label.
            EXPECT_GE(engine::Color::Contrast(label->color, renderer->sharedMaterial()->color), 3.0)
                << file.filename() << ": " << label->text << " on its tile";
        }
    }
}

}  // namespace
