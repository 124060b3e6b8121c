#pragma once
// Moves the player's object along the level's chain of paths, hops between them, and runs
// the finishing flight whose landing sets the level's multiplier.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/path/path_creator.h"

class LevelManager;
class PlayerController;

class PathFollower : public engine::Behaviour<PathFollower> {
  public:
    struct Path {
        engine::Ref<engine::PathCreator> creator;
        float startDistance = 0;
        float endJumpPower = 0;
    };

    std::vector<Path> paths;
    engine::Ref<PlayerController> playerController;
    engine::Ref<LevelManager> levelManager;
    engine::Ref<engine::PathCreator> pathCreator;
    int currentPath = 1;
    float distanceTravelled = 0;
    float totalDistanceTravelled = 0;
    float speed = 10;
    engine::Quaternion nextRot{1, 0, 0, 0};
    engine::Vector3 nextPath{0, 0, 0};
    float trackLength = 0;
    float jumpPower = 0;
    float jumpTime = 0;
    bool takeInput = false;
    float endDelta = 0;
    float barEnd = 0;
    float endJumpDis = 0;
    float endJumpTime = 0;

    void UpdatePosition(float _value);
    void UpdateDistance(float _value);
    static float SetEase(float t);
    void OnPathEnd();
    void OnPushPoint();

    engine::Routine LandAnimation();
    engine::Routine EndTap();
    engine::Routine SlowMotionAtEnd(float val);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void HopToNextPath();
    // The slow motion changed the global time scale and has not put it back yet.
    bool slowMotion_ = false;
};
