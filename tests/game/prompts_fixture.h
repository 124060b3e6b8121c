#pragma once
// A prompt panel with two answer buttons, as the level scene builds them.
#include "rewards_fixture.h"

namespace rewards_test {

class PromptTest : public RewardsTest {
  protected:
    // An inactive panel at scale 0 holding buttons `first` and `second`.
    engine::GameObject& Prompt(const std::string& name) {
        engine::GameObject& panel = Ui(name, nullptr, false);
        panel.transform().SetLocalScale({0, 0, 0});
        first = &MakeButton(name + "First", &panel);
        second = &MakeButton(name + "Second", &panel);
        return panel;
    }
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;
};

}  // namespace rewards_test
