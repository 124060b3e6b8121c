#pragma once
// A control for scenes: sends each level event for level 1 through the analytics front.
#include "engine/core/component.h"

class QuorGameAnalytics : public engine::Behaviour<QuorGameAnalytics> {
  public:
    void InvokeLevelStart();
    void InvokeLevelComplete();
    void InvokeLevelFailed();
};
