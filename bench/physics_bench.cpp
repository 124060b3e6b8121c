// Cost of a physics step and of the casts the player makes each frame, in a level-sized world:
// 300 static colliders (track tiles, walls, gates), 20 kinematic triggers running through the
// gates and 5 dynamic bodies falling onto the track.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

using namespace engine;

struct TriggerCounter : Behaviour<TriggerCounter> {
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
    int count = 0;
};

struct Level {
    LogCapture log;
    World world;
    std::vector<GameObject*> runners;
    std::vector<Rigidbody*> falling;

    Level() {
        int ground = LayerMask::NameToLayer("Ground");
        // 200 track tiles, 2 × 2, in a strip 10 wide and 80 long.
        for (int row = 0; row < 40; ++row)
            for (int column = 0; column < 5; ++column) {
                GameObject& tile = CreateGameObject("tile");
                tile.SetLayer(ground);
                tile.transform().SetPosition({column * 2.0f - 4, -0.5f, row * 2.0f});
                tile.AddComponent<BoxCollider>(Vector3(2, 1, 2));
            }
        // 60 wall posts along both sides and 40 gates across the track.
        for (int i = 0; i < 30; ++i)
            for (float x : {-5.5f, 5.5f}) {
                GameObject& post = CreateGameObject("post");
                post.transform().SetPosition({x, 1, i * 2.7f});
                post.AddComponent<BoxCollider>(Vector3(0.5f, 2, 0.5f));
            }
        for (int i = 0; i < 40; ++i) {
            GameObject& gate = CreateGameObject("gate");
            gate.SetTag("dress+");
            gate.transform().SetPosition({0, 1, i * 2.0f + 1});
            gate.AddComponent<BoxCollider>(Vector3(10, 2, 0.2f)).SetIsTrigger(true);
            gate.AddComponent<TriggerCounter>();
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& runner = CreateGameObject("runner");
            runner.transform().SetPosition({i * 0.45f - 4.5f, 1, i * 3.0f});
            runner.AddComponent<Rigidbody>().SetIsKinematic(true);
            runner.AddComponent<SphereCollider>(0.4f).SetIsTrigger(true);
            runners.push_back(&runner);
        }
        for (int i = 0; i < 5; ++i) {
            GameObject& crate = CreateGameObject("crate");
            crate.transform().SetPosition({i * 1.5f - 3, 4, 20.0f + i});
            falling.push_back(&crate.AddComponent<Rigidbody>());
            crate.AddComponent<BoxCollider>();
        }
        world.Frame(0.02);
    }

    void MoveRunners() {
        for (GameObject* runner : runners) {
            Vector3 at = runner->transform().position();
            at.z = at.z > 78 ? 0 : at.z + 0.2f;
            runner->transform().SetPosition(at);
        }
        // Keep the crates falling and tumbling rather than asleep on the track.
        for (Rigidbody* body : falling)
            if (body->IsSleeping() || body->transform().position().y < -10) {
                Vector3 at = body->transform().position();
                body->transform().SetPosition({at.x, 4, at.z});
                body->WakeUp();
            }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    PhysicsWorld& physics = level.world.Service<PhysicsWorld>();
    for (auto _ : state) {
        level.MoveRunners();
        physics.Step(0.02f);
    }
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The ground check: a thin sphere cast down two units against the ground layers.
void BM_SphereCast(benchmark::State& state) {
    Level level;
    int mask = LayerMask::GetMask({"Ground", "Ice"});
    float z = 0;
    for (auto _ : state) {
        RaycastHit hit;
        z = z > 78 ? 0 : z + 0.37f;
        benchmark::DoNotOptimize(Physics::SphereCast({0.3f, 1, z}, 0.1f, {0, -1, 0}, hit, 2, mask));
    }
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMicrosecond);

// The rival check: a flat box swept forward 2.5 units, here against everything.
void BM_BoxCast(benchmark::State& state) {
    Level level;
    float z = 0;
    for (auto _ : state) {
        RaycastHit hit;
        z = z > 78 ? 0 : z + 0.37f;
        benchmark::DoNotOptimize(Physics::BoxCast({0, 1, z}, {1.5f, 0.5f, 0.25f}, {0, 0, 1}, hit,
                                                  Quaternion(1, 0, 0, 0), 2.5f, Physics::kAllLayers,
                                                  QueryTriggerInteraction::Ignore));
    }
}
BENCHMARK(BM_BoxCast)->Unit(benchmark::kMicrosecond);

}  // namespace
