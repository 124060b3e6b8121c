#pragma once
// Plays a level as a careful player would, through the same pointer input: a touch starts
// the run, a held drag steers the dancer towards "dress+" gates and coins and away from
// "dress-" objects, gaps and the track's edges, and quick taps fill the tap meter of the
// finishing flight. Headless runs call Step before every frame. A skill makes it play like a
// person: late, with a wobbling finger and a shorter view of the track.
#include <deque>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/scenes/autopilot_skill.h"

class LevelManager;
class PathFollower;
class PlayerController;

class Autopilot {
  public:
    // Lateral positions the autopilot considers, from -kReach to +kReach.
    static constexpr float kReach = 2.5f;
    static constexpr float kLateralStep = 0.25f;
    // How far ahead along the track it looks, in world units.
    static constexpr float kLookAhead = 16;

    explicit Autopilot(const AutopilotSkill& skill = AutopilotSkill::Perfect()) : skill_(skill) {}

    void Step();

  private:
    enum class Effect { Grow, Shrink, Coin, Rival };
    enum class Motion { Still, Slide };
    // Something on the track, as seen along the path it lies on.
    struct Mark {
        engine::Ref<engine::Collider> collider;  // gone or disabled: already taken
        engine::Ref<engine::Object> owner;       // the coin or rival, when there is one
        int path = 0;
        float distance = 0;
        float lateral = 0;
        float halfWidth = 0.5f;
        Effect effect = Effect::Grow;
        Motion motion = Motion::Still;
        float phase = 0;  // seconds added to engine time for a sliding object
    };

    void Survey(LevelManager& director, PathFollower& follower);
    // Bit c set: there is ground under lateral column c in that cell of the path.
    unsigned GroundMask(PathFollower& follower, int path, int cell);
    // Columns with ground under and beside them over the next `window` units.
    unsigned SafeColumns(PathFollower& follower, float window);
    float Predict(const Mark& mark, float arriveIn) const;
    float ChooseTarget(PathFollower& follower, PlayerController& player);
    void Feed(int kind, float x);
    void Steer(PlayerController& player, float target);
    // The line chosen `reaction_` seconds ago, plus the finger's wobble.
    float Answer(PlayerController& player, float chosen);
    void Tap();

    engine::Ref<LevelManager> surveyed_;
    std::vector<Mark> marks_;
    // Ground masks by path and cell of distance; -1 not probed yet.
    std::vector<std::vector<int>> ground_;
    int groundLayers_ = 0;
    bool pressed_ = false;
    float pointerX_ = 0;
    int tapFrames_ = 0;
    float chosen_ = 0;

    AutopilotSkill skill_;
    // This run's draw of the skill.
    float reaction_ = 0;
    float lookAhead_ = kLookAhead;
    float wobble_ = 0;
    // Lines chosen, by the time they were chosen.
    std::deque<std::pair<double, float>> plans_;
    double lastTap_ = -1;
};
