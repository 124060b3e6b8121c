/*
 * Answers each build option by comparing the type on the single registered manager, which Awake
 * claims and carries across scene loads. The yes-or-no options go through Is, so a missing manager
 * turns them all off. The two log methods reach their text fields through the same manager and do
 * nothing without it.
 */
#include "sdk/special_build_manager.h"

#include "engine/core/world.h"

bool SpecialBuildManager::Is(BuildType type) {
    SpecialBuildManager* manager = instance.get();
    return manager && manager->buildType == type;
}

bool SpecialBuildManager::enableUIToggle() {
    return Is(BuildType::VESK_MARKETING);
}

bool SpecialBuildManager::disableCoinReduction() {
    return Is(BuildType::VESK_MARKETING) || Is(BuildType::VESK_QA);
}

bool SpecialBuildManager::allLevelUnlocked() {
    return Is(BuildType::VESK_MARKETING) || Is(BuildType::VESK_QA);
}

bool SpecialBuildManager::enableABTestUI() {
    return Is(BuildType::VESK_QA);
}

// Gives 100 with no manager, 5000 for VESK_MARKETING or VESK_QA, and 0 when a manager is present
// but set to PRODUCTION.
int SpecialBuildManager::initialCoinBonus() {
    if (!instance) return 100;
    return Is(BuildType::VESK_MARKETING) || Is(BuildType::VESK_QA) ? 5000 : 0;
}

void SpecialBuildManager::Log1(const std::string& s) {
    SpecialBuildManager* manager = instance.get();
    if (!manager || !manager->txt1) return;
    manager->txt1->SetText(manager->txt1->text() + s);
}

// Replaces the text, whereas Log1 appends to its own field.
void SpecialBuildManager::Log2(const std::string& s) {
    SpecialBuildManager* manager = instance.get();
    if (!manager || !manager->txt2) return;
    manager->txt2->SetText(s);
}

void SpecialBuildManager::ResetState() {
    instance.Reset();
    camdic.clear();
    uiDisabled = false;
}

void SpecialBuildManager::Awake() {
    // The first manager wins; a later copy destroys its own object and leaves the shared instance
    // alone.
    if (instance && instance.get() != this) {
        engine::DestroyImmediate(gameObject());
        return;
    }
    // Must precede the calls below, since enableUIToggle and Log2 both find the manager through
    // instance.
    instance = this;
    if (txt1) txt1->SetText("");
    engine::DontDestroyOnLoad(gameObject());
    // Only the build that offers the switch answers its button.
    if (uiToggleButton && enableUIToggle())
        uiToggleButton->onClick.AddListener([] { OnUIToggleButton(); });
    Log2("initialized");
}
