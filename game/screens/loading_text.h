/*
 * Holds the label, the four texts it cycles through, and the timer and counter that carry the
 * cycle between frames.
 */
#pragma once
// The animated dots of the loading screen.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/text.h"

class LoadingText : public engine::Behaviour<LoadingText> {
  public:
    engine::Ref<engine::Text> text;
    const std::array<std::string, 4> LOADING{"", ".", ". .", ". . ."};
    float timer = 0;
    int pointer = 0;

    void Start() override;
    void Update() override;
};
