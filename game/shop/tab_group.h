#pragma once
// Switches a slot between its page of normal items (0) and of premium items (1).
#include <vector>

#include "engine/core/component.h"

class TabButton;

class TabGroup : public engine::Behaviour<TabGroup> {
  public:
    std::vector<engine::Ref<TabButton>> tabButtons;
    int selectedIndex = 0;

    void AssignID();
    void OnButtonClick(int index);

    void Awake() override;
    void Start() override;
};
