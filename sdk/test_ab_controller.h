#pragma once
// The A/B QA panel: holds the boot once the values are fetched, so a tester can override
// them before the game goes on.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "sdk/test_ab_data_change_ui.h"

class TestABController : public engine::Behaviour<TestABController> {
  public:
    // The panel; it must not hold this component, which runs while the panel is hidden.
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> applyButton;
    std::vector<engine::Ref<TestABDataChangeUI>> modules;

    // True while the panel waits for the tester.
    static inline bool isAB_trialValueSetupPending = false;

    struct Choices {
        std::vector<std::string> values;
        std::vector<std::string> titles;
    };
    // The values and titles a row offers for a setting.
    static Choices ChoicesFor(const std::string& settingName);

    void Start() override;
    void LoadModules();
    void OnApply();

  private:
    engine::Routine Run();
};
