// A small level run headless: a track mesh, ice, gates, a bystander, a falling crate and a
// dancer that runs along the track, checks the ground below her and falls off its end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "tests/engine/physics_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;

constexpr float kTrackEnd = 60;

// Moves its object along +z at 10 units a second and watches the ground as the player does:
// a thin sphere cast down from a unit above the feet, every frame.
class Runner : public Behaviour<Runner> {
  public:
    Runner() = default;
    explicit Runner(std::vector<std::string>* log) : log_(log) {}

    void Update() override {
        if (fallen) return;
        z_ += 10 * Time::deltaTime();
        transform().SetPosition({0, 0.05f, z_});
        RaycastHit hit;
        int ground = LayerMask::GetMask({"Ground", "Ice"});
        if (Physics::SphereCast(transform().position() + Vector3(0, 1, 0), 0.1f, {0, -1, 0}, hit, 2,
                                ground)) {
            std::string layer = LayerMask::LayerToName(hit.collider->gameObject().layer());
            if (surfaces.empty() || surfaces.back() != layer) surfaces.push_back(layer);
            airTime_ = 0;
        } else if ((airTime_ += Time::fixedDeltaTime()) > 0.15f) {
            fallen = true;
            GetComponent<Rigidbody>()->SetUseGravity(true);
            log_->push_back("fell at " + std::to_string(static_cast<int>(z_)));
        }
    }
    void OnTriggerEnter(Collider& other) override {
        log_->push_back("touched " + other.gameObject().tag());
        if (other.gameObject().CompareTag("dress+")) other.SetEnabled(false);
    }

    bool fallen = false;
    std::vector<std::string> surfaces;

  private:
    std::vector<std::string>* log_ = nullptr;
    float z_ = 0;
    float airTime_ = 0;
};

// Stands with one collider until something runs into it, then falls apart as a rag doll.
class Bystander : public Behaviour<Bystander> {
  public:
    void Start() override {
        for (Rigidbody* part : gameObject().GetComponentsInChildren<Rigidbody>())
            part->SetIsKinematic(true);
        for (Collider* collider : gameObject().GetComponentsInChildren<Collider>())
            collider->SetEnabled(collider == GetComponent<Collider>());
    }
    void OnCollisionEnter(Collision&) override {
        ++hits;
        GetComponent<Collider>()->SetEnabled(false);
        for (Rigidbody* part : gameObject().GetComponentsInChildren<Rigidbody>()) {
            part->SetIsKinematic(false);
            part->AddForce(Vector3(0, 0, 1) * 45.0f, ForceMode::Impulse);
        }
        for (Collider* collider : gameObject().GetComponentsInChildren<Collider>(true))
            if (collider != GetComponent<Collider>()) collider->SetEnabled(true);
        SetEnabled(false);
    }
    int hits = 0;
};

class PhysicsScene : public PhysicsTest {
  protected:
    PhysicsScene() {
        world.RegisterScene(1, "level", [this] { Build(); });
        world.Boot(1);
    }

    void Build() {
        GameObject& track = CreateGameObject("track");
        track.SetLayer(LayerMask::NameToLayer("Ground"));
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
        for (int i = 0; i <= 6; ++i) {  // a strip of quads 6 wide, every 10 units
            vertices.push_back({-3, 0, i * 10.0f});
            vertices.push_back({3, 0, i * 10.0f});
            if (i == 0) continue;
            int a = 2 * (i - 1);
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
        track.AddComponent<MeshCollider>(vertices, triangles);

        GameObject& ice = CreateGameObject("ice");
        ice.SetLayer(LayerMask::NameToLayer("Ice"));
        ice.transform().SetPosition({0, -0.24f, 25});
        ice.AddComponent<BoxCollider>(Vector3(6, 0.5f, 6));

        auto gate = [](const char* tag, float z) {
            GameObject& object = CreateGameObject(std::string("gate ") + tag);
            object.SetTag(tag);
            object.transform().SetPosition({0, 1, z});
            object.AddComponent<BoxCollider>(Vector3(6, 2, 0.2f)).SetIsTrigger(true);
        };
        gate("dress+", 10);
        gate("dress-", 20);
        gate("End", 55);

        GameObject& dancer = CreateGameObject("dancer");
        dancer.SetTag("Player");
        dancer.SetLayer(LayerMask::NameToLayer("Player"));
        dancer.transform().SetPosition({0, 0.05f, 0});
        auto& body = dancer.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetFreezeRotation(true);
        dancer.AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0, 0.9f, 0));
        runner = &dancer.AddComponent<Runner>(&events);

        // A bystander just off the dancer's line, with two limbs that fall apart.
        GameObject& person = CreateGameObject("person");
        person.transform().SetPosition({0.4f, 0, 40});
        person.AddComponent<CapsuleCollider>(0.3f, 1.8f, 1, Vector3(0, 0.9f, 0));
        bystander = &person.AddComponent<Bystander>();
        for (float y : {0.5f, 1.4f}) {
            GameObject& limb = CreateGameObject("limb", &person.transform());
            limb.SetLayer(LayerMask::NameToLayer("Ragdoll"));
            limb.transform().SetLocalPosition({0, y, 0});
            limb.AddComponent<Rigidbody>().SetMass(3);
            limb.AddComponent<SphereCollider>(0.25f);
            limbs.push_back(&limb);
        }

        GameObject& crate = CreateGameObject("crate");
        crate.transform().SetPosition({2, 6, 30});
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
        this->crate = &crate;
    }

    Runner* runner = nullptr;
    Bystander* bystander = nullptr;
    std::vector<GameObject*> limbs;
    GameObject* crate = nullptr;
};

TEST_F(PhysicsScene, DancerRunsTheTrackThroughItsGatesAndFallsOffTheEnd) {
    GameObject& dancer = runner->gameObject();
    for (int frame = 0; frame < 60 * 8 && dancer.transform().position().y > -5; ++frame)
        world.Frame(1.0 / 60);

    EXPECT_THAT(runner->surfaces, ElementsAre("Ground", "Ice", "Ground"));
    EXPECT_THAT(events,
                ElementsAre("touched dress+", "touched dress-", "touched End", "fell at 61"));
    EXPECT_FALSE(world.Find("gate dress+")->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(runner->fallen);
    EXPECT_LT(dancer.transform().position().y, -5);  // gravity took her once off the track

    // The crate fell onto the track mesh and rests on it.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());

    // The bystander was hit once and its limbs were thrown forward.
    EXPECT_EQ(bystander->hits, 1);
    EXPECT_FALSE(bystander->enabled());
    for (GameObject* limb : limbs) {
        EXPECT_FALSE(limb->GetComponent<Rigidbody>()->isKinematic());
        EXPECT_GT(limb->transform().position().z, 41);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace engine::test
