// A stand-in game until the real scenes exist: a boot scene that moves on to a level
// after a second, and a level in which a dancer spins and hops.
#include "app/game_wiring.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/routine.h"
#include "engine/core/trace.h"
#include "engine/core/tween.h"
#include "engine/core/world.h"

namespace {

using namespace engine;

class DemoBoot : public Behaviour<DemoBoot> {
public:
    void Start() override { StartCoroutine(LoadLevel()); }

private:
    Routine LoadLevel() {
        co_await WaitForSeconds(1.0f);
        SceneManager::LoadScene(1);
    }
};

class DemoSpinner : public Behaviour<DemoSpinner> {
public:
    void Start() override {
        Sequence hop = MakeSequence();
        hop.AppendInterval(0.5f);
        hop.Append(DOJump(transform(), {0, 0, 10}, 2.0f, 1, 1.0f));
        hop.OnComplete([] {
            Log::Info("demo dancer landed");
            Trace::Emit("demo.landed");
        });
    }
    void Update() override { transform().Rotate({0, 360.0f * Time::deltaTime(), 0}); }
};

}  // namespace

void RegisterScenes(World& world) {
    world.RegisterScene(0, "Boot", [] {
        GameObject& manager = CreateGameObject("DemoBoot");
        manager.AddComponent<DemoBoot>();
        DontDestroyOnLoad(manager);
    });
    world.RegisterScene(1, "Level1", [] { CreateGameObject("Dancer").AddComponent<DemoSpinner>(); });
}
