#pragma once
// One row of the A/B QA panel: shows a setting and lets a tester step through its choices.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "sdk/ab_manager.h"

class TestABDataChangeUI : public engine::Behaviour<TestABDataChangeUI> {
  public:
    static constexpr const char* kSilentServer = "server was silent";

    engine::Ref<engine::Text> typeTitleText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Button> nextValueButton;
    engine::Ref<engine::Button> prevValueButton;
    int selectionIndex = -1;
    std::vector<std::string> values;
    std::vector<std::string> titles;
    bool loaded = false;
    ABManager::HardAB* ab = nullptr;

    void Load(const std::string& abkey, std::vector<std::string> values,
              std::vector<std::string> titles);
    void OnNext();
    void OnPrev();
    // Stores the chosen value, if one is chosen.
    void OnApply();

    // The title shown for the current selection.
    std::string SelectedTitle() const;

  private:
    void ShowSelection();
};
