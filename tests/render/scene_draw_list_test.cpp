/*
 * Builds small worlds and checks what CollectScene gathers from them for drawing: meshes with
 * their model matrix and material slots, text meshes and live particles. Objects are set up
 * through the engine's own components, collected once or twice, and compared with the list that
 * comes back. The fixture shares one box mesh and one material among its objects, so a test can
 * tell by pointer that the right one was taken.
 */
#include "render/scene_draw_list.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh_filter.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/graphics/skinned_mesh_renderer.h"
#include "engine/graphics/text_mesh.h"

namespace render::test {
namespace {

class SceneDrawListTest : public ::testing::Test {
  protected:
    // The simulation switch is static and outlives the fixture. Resetting it here works even when
    // an assertion ends a test early, so later tests start with it off.
    ~SceneDrawListTest() override { engine::ParticleSystem::SetSimulationEnabled(false); }

    engine::GameObject& MakeBox(std::string name, engine::Vector3 at = {0, 0, 0}) {
        engine::GameObject& object = world.CreateGameObject(std::move(name));
        object.transform().SetPosition(at);
        object.AddComponent<engine::MeshFilter>(box);
        object.AddComponent<engine::MeshRenderer>(material);
        return object;
    }

    std::shared_ptr<engine::Mesh> box = engine::PrimitiveMesh::Box();
    std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>("Paint", engine::Color::red());
    // Declared before the world, so it is built first and destroyed last, and is in place for the
    // world's whole life.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(SceneDrawListTest, TakesEveryActiveMeshWithItsPlaceAndMaterials) {
    engine::GameObject& parent = MakeBox("Parent", {0, 1, 0});
    engine::GameObject& child = MakeBox("Child");
    child.transform().SetParent(&parent.transform());
    // The local place is set after the parent, so the result does not depend on what SetParent
    // does with the old position: (0, 1, 0) + (2, 0, 0) = (2, 1, 0).
    child.transform().SetLocalPosition({2, 0, 0});
    SceneDrawList scene = CollectScene(world);
    ASSERT_EQ(scene.meshes.size(), 2u);
    EXPECT_EQ(scene.meshes[0].mesh, box);
    ASSERT_EQ(scene.meshes[0].materials.size(), 1u);
    EXPECT_EQ(scene.meshes[0].materials[0], material);
    // glm stores matrices by column, so model[3] is the translation.
    EXPECT_EQ(glm::vec3(scene.meshes[1].model[3]), glm::vec3(2, 1, 0));
}

// Each object here lacks just one thing that a drawable mesh needs, so a single broken check in
// CollectScene is enough to leave an entry in the list.
TEST_F(SceneDrawListTest, LeavesOutWhatCannotBeSeen) {
    MakeBox("Hidden").SetActive(false);
    engine::GameObject& parent = MakeBox("HiddenParent");
    parent.SetActive(false);
    // This child is active in itself and is hidden only through its parent.
    MakeBox("UnderHidden").transform().SetParent(&parent.transform());
    MakeBox("Off").GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    MakeBox("NoMesh").GetComponent<engine::MeshFilter>()->SetSharedMesh(nullptr);
    MakeBox("NoSlots").GetComponent<engine::MeshRenderer>()->SetSharedMaterials({});
    world.CreateGameObject("NoFilter").AddComponent<engine::MeshRenderer>(material);
    // The template has both a mesh and a material, so being a template is all that keeps it out.
    engine::GameObject& copyable = world.CreateTemplate("Template");
    copyable.AddComponent<engine::MeshFilter>(box);
    copyable.AddComponent<engine::MeshRenderer>(material);
    EXPECT_TRUE(CollectScene(world).meshes.empty());
}

TEST_F(SceneDrawListTest, KeepsEverySlotEvenAnEmptyOne) {
    // A null slot is kept in its place and does not drop the mesh, unlike a renderer with no slots
    // at all, which is left out.
    MakeBox("Two").GetComponent<engine::MeshRenderer>()->SetSharedMaterials({material, nullptr});
    SceneDrawList scene = CollectScene(world);
    ASSERT_EQ(scene.meshes.size(), 1u);
    ASSERT_EQ(scene.meshes[0].materials.size(), 2u);
    EXPECT_EQ(scene.meshes[0].materials[1], nullptr);
}

TEST_F(SceneDrawListTest, ASkinnedBodyDrawsItsOwnMeshWhereItsObjectIs) {
    engine::GameObject& spine = world.CreateGameObject("Spine");
    spine.transform().SetPosition({0, 1, 0});
    engine::GameObject& body = world.CreateGameObject("Body", &spine.transform());
    body.transform().SetLocalPosition({0, 0.5f, 0});
    auto& skinned = body.AddComponent<engine::SkinnedMeshRenderer>();
    // There is no MeshFilter on this object; a skinned renderer brings its mesh itself.
    skinned.sharedMesh = engine::PrimitiveMesh::Capsule();
    skinned.SetSharedMaterial(material);
    skinned.rootBone = &spine.transform();
    SceneDrawList scene = CollectScene(world);
    ASSERT_EQ(scene.meshes.size(), 1u);
    EXPECT_EQ(scene.meshes[0].mesh, skinned.sharedMesh);
    // The body's own place counts, 1 + 0.5 = 1.5, and not that of the root bone, which is at
    // height 1.
    EXPECT_EQ(glm::vec3(scene.meshes[0].model[3]), glm::vec3(0, 1.5f, 0));
}

TEST_F(SceneDrawListTest, TakesTextMeshesWithTheirAnchor) {
    engine::GameObject& tile = world.CreateGameObject("Tile");
    auto& text = tile.AddComponent<engine::TextMesh>("x2");
    text.anchor = engine::TextAnchor::LowerRight;
    text.fontSize = 0.5f;
    // A text mesh with an empty string adds no entry, hence the single text below.
    world.CreateGameObject("Empty").AddComponent<engine::TextMesh>("");
    SceneDrawList scene = CollectScene(world);
    ASSERT_EQ(scene.texts.size(), 1u);
    EXPECT_EQ(scene.texts[0].text, "x2");
    // The anchor arrives as a plain index. The nine run row by row from the upper left, so the
    // lower right is 8.
    EXPECT_EQ(scene.texts[0].anchor, 8);
    EXPECT_FLOAT_EQ(scene.texts[0].fontSize, 0.5f);
}

TEST_F(SceneDrawListTest, PlacesLocalParticlesInTheWorldAndFadesTheOld) {
    engine::ParticleSystem::SetSimulationEnabled(true);
    engine::GameObject& sparkle = world.CreateGameObject("Sparkle");
    sparkle.transform().SetPosition({10, 0, 0});
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    // With no speed and a tiny shape the particles stay at the emitter, so their world x must be
    // its 10 to within a hundredth. A position left in local space would be near 0.
    particles.startSpeed = 0;
    particles.shapeRadius = 0.001f;
    particles.burstCount = 0;
    // At 100 a second, a step of 0.05 s gives about five particles. The test relies only on there
    // being at least one.
    particles.emissionRate = 100;
    particles.startLifetime = 1;
    particles.Play();
    particles.Simulate(0.05f);
    ASSERT_GT(particles.particleCount(), 0);
    SceneDrawList young = CollectScene(world);
    ASSERT_EQ(young.particles.size(), static_cast<std::size_t>(particles.particleCount()));
    EXPECT_NEAR(young.particles[0].position.x, 10, 0.01f);
    EXPECT_FLOAT_EQ(young.particles[0].color.a, 1);

    // Stopping first means that no particle is born during the long step, so the ones collected
    // afterwards are all old and faded.
    particles.Stop();
    particles.Simulate(0.9f);  // the first ones have a tenth of their life left
    SceneDrawList old = CollectScene(world);
    ASSERT_FALSE(old.particles.empty());
    EXPECT_LT(old.particles[0].color.a, 0.5f);
}

}  // namespace
}  // namespace render::test
