#pragma once
// Marketing and QA builds: one persistent manager whose build type switches build options
// on. Without a manager every option reads as in a store build.
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class SpecialBuildManager : public engine::Behaviour<SpecialBuildManager> {
  public:
    enum class BuildType { PRODUCTION = 0, VESK_MARKETING = 10, VESK_QA = 11 };

    BuildType buildType = BuildType::PRODUCTION;
    engine::Ref<engine::Text> txt1;
    engine::Ref<engine::Text> txt2;
    engine::Ref<engine::Button> uiToggleButton;
    int uilayer = 0;

    static inline engine::Ref<SpecialBuildManager> instance;
    // Per-camera bookkeeping of the interface switch, for the scenes that honour it.
    static inline std::map<const engine::Component*, int> camdic;
    static inline bool uiDisabled = false;

    static bool enableUIToggle();
    static bool disableCoinReduction();
    static bool allLevelUnlocked();
    static bool enableABTestUI();
    static int initialCoinBonus();

    static void OnUIToggleButton() { uiDisabled = !uiDisabled; }
    static void Log1(const std::string& s);
    static void Log2(const std::string& s);

    // Forgets the process-wide state, as a fresh launch would.
    static void ResetState();

    void Awake() override;

  private:
    static bool Is(BuildType type);
};
