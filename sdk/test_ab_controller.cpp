/*
 * Runs the A/B panel as a coroutine: it hides the panel, waits frame by frame for the fetched
 * values, fills the rows and then waits for the apply button. OnApply writes the rows' choices
 * back, hides the panel and clears the static pending flag. That flag is raised before the wait,
 * so it also covers the fetch itself.
 */
#include "sdk/test_ab_controller.h"

#include "engine/core/log.h"
#include "sdk/ab_manager.h"

TestABController::Choices TestABController::ChoicesFor(const std::string& settingName) {
    if (settingName == "Revive_RVTest")
        return {{"-1", "0", "1"}, {"No Data", "no revive", "revive with RV"}};
    if (settingName == "example1_valuesonly") return {{"0", "1", "2"}, {"0", "1", "2"}};
    if (settingName == "example2_value_and_title")
        return {{"0", "1", "2"}, {"knife", "peeler", "lightsaber"}};
    // Settings not named above are offered as a plain switch, "0" for disabled and "1" for
    // enabled.
    return {{"0", "1"}, {"disabled", "enabled"}};
}

void TestABController::Start() {
    StartCoroutine(Run());
}

engine::Routine TestABController::Run() {
    if (root) root->SetActive(false);
    // With no rows there is nothing to override, so the pending flag is never raised.
    if (modules.empty()) co_return;
    isAB_trialValueSetupPending = true;
    while (!ABManager::isDataFetchComplete) co_await engine::NextFrame();
    engine::Log::Info("AB Panel wait complete");
    if (root) root->SetActive(true);
    LoadModules();
    engine::Ref<TestABController> self(this);
    if (applyButton)
        applyButton->onClick.AddListener([self] {
            if (self) self->OnApply();
        });
    // Walks backwards because erasing row i shifts only the rows after it, which have already been
    // visited.
    for (std::size_t i = modules.size(); i-- > 0;) {
        TestABDataChangeUI* row = modules[i].get();
        if (row && row->loaded) continue;
        if (row) row->gameObject().SetActive(false);
        modules.erase(modules.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // No row found a setting, so the panel applies itself; otherwise the pending flag would wait
    // on a tester with nothing to choose.
    if (modules.empty()) OnApply();
}

void TestABController::LoadModules() {
    std::vector<std::string> names = ABManager::SettingIds();
    // Settings and rows pair up by position, and the shorter list ends the loop: five settings and
    // three rows load the first three settings.
    for (std::size_t i = 0; i < names.size() && i < modules.size(); ++i) {
        if (!modules[i]) continue;
        Choices choices = ChoicesFor(names[i]);
        modules[i]->Load(names[i], std::move(choices.values), std::move(choices.titles));
    }
}

void TestABController::OnApply() {
    for (auto& module : modules)
        if (module && module->loaded) module->OnApply();
    if (root) root->SetActive(false);
    isAB_trialValueSetupPending = false;
}
