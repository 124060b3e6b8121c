/*
 * Plays one level to its end with the autopilot and reports how the run went. Play first resets
 * the shared engine state and seeds the random numbers, then builds the level in a world of its
 * own and steps it at a fixed 60 frames per second. OutcomeSink listens to the trace for the
 * closing record, which ends the loop.
 */
#include "game/scenes/level_trial.h"

#include <nlohmann/json.hpp>

#include "engine/core/app.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/run_services.h"
#include "game/scenes/autopilot.h"
#include "game/scenes/level_scene_builder.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Listens for the run's outcome record while it lives.
class OutcomeSink {
  public:
    OutcomeSink() {
        id_ = engine::Trace::AddSink([this](const nlohmann::json& record) {
            if (record.value("ev", "") != "run") return;
            std::string op = record.value("op", "");
            if (op != "success" && op != "fail") return;
            // The first closing record counts; later ones leave the outcome unchanged.
            if (outcome.ended) return;
            outcome.ended = true;
            outcome.success = op == "success";
            outcome.coins = record.value("coins", 0);
            outcome.tutu = record.value("tutu", 0);
            outcome.multiplier = record.value("multiplier", 0);
            outcome.seconds = record.value("seconds", 0.0f);
        });
    }
    ~OutcomeSink() { engine::Trace::RemoveSink(id_); }
    // The registered callback holds this object's address, so a copy would share the id and remove
    // the sink twice.
    OutcomeSink(const OutcomeSink&) = delete;
    OutcomeSink& operator=(const OutcomeSink&) = delete;

    TrialOutcome outcome;

  private:
    int id_ = -1;
};

}  // namespace

TrialOutcome LevelTrial::Play(const LevelData& level, const AutopilotSkill& skill,
                              std::uint64_t seed) {
    // 1. A quiet headless device with nothing saved and the phone's screen.
    engine::LogCapture quiet;
    engine::PlayerPrefs::Use(nullptr);
    engine::Screen::SetSize(1080, 1920);
    engine::Input::Reset();
    engine::Time::SetTimeScale(1);
    RunServices::Reset();
    engine::Random::InitState(seed);
    // 2. The level scene alone, as the game builds it.
    OutcomeSink sink;
    TrialOutcome outcome;
    {
        engine::World world;
        world.RegisterScene(1, "Level", [&level] { LevelSceneBuilder::Build(level); });
        world.Boot(1);
        // 3. The autopilot plays until the run reports its outcome.
        Autopilot autopilot(skill);
        // The limit is in game time, so a run that doesn't finish still returns, with its outcome
        // not marked as ended.
        while (!sink.outcome.ended && engine::Time::time() < kLimitSeconds) {
            autopilot.Step();
            world.Frame(kFrame);
        }
        outcome = sink.outcome;
    }
    engine::Input::Reset();
    return outcome;
}
