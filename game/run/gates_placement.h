#pragma once
// The random source for gate layouts: 0 or 1, never more than `maxSequence` equal results in
// a row. The references and distances are kept for level-building tools.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/path/path_creator.h"

class GatesPlacement : public engine::Behaviour<GatesPlacement> {
  public:
    engine::Ref<engine::PathCreator> pathCreator;
    engine::Ref<engine::GameObject> doubleGate;
    engine::Ref<engine::GameObject> AI;
    float startDistance = 10;
    float interval = 10;
    float endDistance = 20;
    int maxSequence = 3;
    float placingPoint = 0;
    engine::Ref<engine::GameObject> mainObject;
    // Results of 0 and of 1 in a row.
    int conZero = 0;
    int conOne = 0;

    int GetRandom();
    // Destroys the first child at once, if there is one.
    void Delete();
    // Does nothing.
    void Create();
};
