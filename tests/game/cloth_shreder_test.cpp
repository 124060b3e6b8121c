// Shredding a dress piece: the piece shows, waits a tenth of a second, its vertices move
// out (vertex i by i times the offset) while the object turns, then everything is restored
// and hidden; an interrupted shred's time counts towards the next.
#include "game/run/cloth_shreder.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "track_fixture.h"

namespace track_test {
namespace {

using engine::Vector3;

// Drives a ClothShreder with two pieces in fixed frames of 0.05 s and reads back its flag, timer,
// meshes and transform. The fixture fills in the component, wakes it and runs one frame, so a test
// begins with idle, hidden pieces. A test then calls StartShredding, usually lets WaitForStart run
// out the delay, and steps frames by hand. Both pieces come from one mesh, kept as the reference
// for moved and restored vertices.
constexpr double kStep = 0.05;

class ClothShrederTest : public TrackTest {
  protected:
    ClothShrederTest() {
        original = std::make_shared<engine::Mesh>("Piece");
        // The order of the vertices matters, since the index scales the move: vertex 0 stays put
        // and vertex 3 goes three times as far as vertex 1.
        original->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
        original->SetTriangles({0, 2, 1, 1, 2, 3});
        engine::GameObject& object = Make("Shredder");
        // Inactive while the fields and the piece list are filled in, so the component wakes with
        // its whole set-up in place.
        object.SetActive(false);
        shredder = &object.AddComponent<ClothShreder>();
        shredder->moveOffset = {0.5f, 0, 1};
        shredder->rotationSpeed = 90;
        shredder->maxTime = 1;
        shredder->slicingParticle =
            &Make("Slice", {0, 0, 0}, &object.transform()).AddComponent<engine::ParticleSystem>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject& piece =
                Make("Piece" + std::to_string(i), {0, 0, 0}, &object.transform());
            piece.AddComponent<engine::MeshFilter>(original);
            piece.AddComponent<engine::MeshRenderer>();
            shredder->dressParts.emplace_back(&piece.transform());
            pieces.push_back(&piece);
        }
        object.SetActive(true);
        world.Frame(kStep);
    }
    // Frames until the current shred has started (its 0.1 s wait is over).
    int WaitForStart() {
        int frames = 0;
        // The cap of 100 frames makes a shred that never starts fail on the count instead of
        // hanging the test.
        while (!shredder->isShreadding && frames < 100) {
            world.Frame(kStep);
            ++frames;
        }
        return frames;
    }

    std::shared_ptr<engine::Mesh> original;
    ClothShreder* shredder = nullptr;
    std::vector<engine::GameObject*> pieces;
};

TEST_F(ClothShrederTest, PiecesStartHiddenWithMeshesOfTheirOwn) {
    ASSERT_EQ(shredder->meshes.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(pieces[i]->activeSelf());
        // Moving the vertices of a shared mesh would distort the other piece too, so each needs a
        // copy, and the copy must be the one its filter shows.
        EXPECT_NE(shredder->meshes[i], original);
        EXPECT_EQ(shredder->meshes[i], pieces[i]->GetComponent<engine::MeshFilter>()->mesh());
    }
}

TEST_F(ClothShrederTest, ShredMovesVertexIByITimesTheOffsetThenRestoresAndHides) {
    shredder->StartShredding(1);
    EXPECT_TRUE(pieces[1]->activeSelf());
    EXPECT_FALSE(pieces[0]->activeSelf());
    EXPECT_TRUE(shredder->slicingParticle->isPlaying());
    EXPECT_FALSE(shredder->isShreadding);
    EXPECT_EQ(WaitForStart(), 2) << "a tenth of a second";

    const int frames = 6;
    for (int i = 0; i < frames; ++i) world.Frame(kStep);
    // Six frames of 0.05 s give t = 0.3, so vertex 3 moves by 0.9 times the offset, (0.45, 0,
    // 0.9), and the object turns 27 degrees.
    float t = frames * static_cast<float>(kStep);
    const auto& moved = shredder->meshes[1]->vertices();
    for (int i = 0; i < 4; ++i) {
        Vector3 expected =
            original->vertices()[i] + Vector3(0.5f, 0, 1) * (t * static_cast<float>(i));
        EXPECT_NEAR(glm::length(moved[i] - expected), 0, 1e-4f) << i;
    }
    EXPECT_NEAR(shredder->transform().eulerAngles().y, 90 * t, 1e-2f);
    EXPECT_NEAR(shredder->timer, t, 1e-4f);
    EXPECT_EQ(original->vertices()[3], Vector3(1, 1, 0)) << "the asset is untouched";

    for (int i = 0; i < 40 && shredder->isShreadding; ++i) world.Frame(kStep);
    EXPECT_FALSE(shredder->isShreadding);
    EXPECT_FALSE(pieces[1]->activeSelf());
    EXPECT_EQ(shredder->meshes[1]->vertices(), original->vertices());
    EXPECT_EQ(shredder->timer, 0);
    EXPECT_NEAR(glm::length(shredder->transform().eulerAngles()), 0, 1e-3f);
}

TEST_F(ClothShrederTest, InterruptedShredLeavesItsTimeForTheNextOne) {
    shredder->StartShredding(0);
    WaitForStart();
    for (int i = 0; i < 8; ++i) world.Frame(kStep);  // 0.4 s of a 1 s shred
    EXPECT_NEAR(shredder->timer, 0.4f, 1e-4f);

    // Starting another piece restores and hides the old one but leaves the timer at 0.4, so the
    // new shred has 0.6 s left of its 1 s.
    shredder->StartShredding(1);
    EXPECT_FALSE(pieces[0]->activeSelf());
    EXPECT_EQ(shredder->meshes[0]->vertices(), original->vertices()) << "restored first";
    EXPECT_TRUE(pieces[1]->activeSelf());
    EXPECT_NEAR(shredder->timer, 0.4f, 1e-4f);
    WaitForStart();
    int shredFrames = 0;
    while (shredder->isShreadding && shredFrames < 100) {
        world.Frame(kStep);
        ++shredFrames;
    }
    // About 0.6 s (12 frames of 0.05) plus the frame that ends it.
    EXPECT_NEAR(shredFrames, 13, 1);
}

TEST_F(ClothShrederTest, RestartDuringTheWaitDoesNotStartEarly) {
    shredder->StartShredding(0);
    world.Frame(kStep);
    // One frame of the first wait has passed. If that wait were left running, it would end on the
    // next frame and start the new shred after half its delay.
    shredder->StartShredding(1);
    world.Frame(kStep);
    EXPECT_FALSE(shredder->isShreadding) << "the new piece waits its own tenth of a second";
    EXPECT_EQ(WaitForStart(), 1);
}

TEST_F(ClothShrederTest, PieceNumberOutsideTheListIsLoggedAndIgnored) {
    // Two pieces make 0 and 1 the valid numbers, so 2 is the first past the end; currentMesh stays
    // unset for a refused number.
    for (int index : {-1, 2, 40}) {
        shredder->StartShredding(index);
        EXPECT_FALSE(shredder->currentMesh);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no dress piece 2"));
    world.Frame(kStep);
    for (auto* piece : pieces) EXPECT_FALSE(piece->activeSelf());
}

}  // namespace
}  // namespace track_test
