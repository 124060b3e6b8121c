/*
 * Switches the shop between slot pages and wires up the back and earn buttons. currentTab is the
 * shared state: SelectCurrentTab and DeselectCurrentTab act on the entry it points to, so a switch
 * must deselect, change the index and then select. Enabling opens the shop manager's current slot,
 * and disabling closes the open page.
 */
#include "game/shop/select_tab.h"

#include "engine/ui/image.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/shop/shop_manager.h"
#include "game/shop/tab_group.h"

void SelectTab::Awake() {
    for (const TabWithButton& entry : tabWithButtons)
        if (entry.button) {
            // Copied for the callback, which runs after the loop has ended. Panel uses it as a
            // position in tabWithButtons, so it has to match the entry's place there.
            const int index = entry.index;
            entry.button->onClick.AddListener([this, index] { Panel(index); });
        }
    if (backButton) backButton->onClick.AddListener([this] { BackButton(); });
    if (earnButton) earnButton->onClick.AddListener([this] { EarnButton(); });
    shopManager = ShopManager::Instance;
    levelManager = LevelManager::Instance;
}

void SelectTab::OnEnable() {
    // Each slot opens on the page of its worn item, chosen before its group first highlights.
    if (!pagesChosen_) {
        // Done once per object, so reopening the shop does not reset the groups' selectedIndex.
        pagesChosen_ = true;
        for (std::size_t i = 0; i < tabWithButtons.size(); ++i)
            if (auto& page = tabWithButtons[i].tab)
                if (auto* group = page->GetComponentInChildren<TabGroup>(true))
                    group->selectedIndex =
                        shopManager ? shopManager->TabIndex(static_cast<int>(i)) : 0;
    }
    currentTab = shopManager ? shopManager->currentShop : 0;
    SelectCurrentTab();
}

void SelectTab::OnDisable() {
    DeselectCurrentTab();
}

SelectTab::TabWithButton* SelectTab::Current() {
    // An index outside the list gives null, and selecting or deselecting then does nothing.
    if (currentTab < 0 || currentTab >= static_cast<int>(tabWithButtons.size())) return nullptr;
    return &tabWithButtons[static_cast<std::size_t>(currentTab)];
}

void SelectTab::SelectCurrentTab() {
    TabWithButton* entry = Current();
    if (!entry) return;
    if (entry->tab) entry->tab->SetActive(true);
    if (entry->button)
        if (auto* image = entry->button->GetComponent<engine::Image>()) image->SetSprite(selected);
}

void SelectTab::DeselectCurrentTab() {
    TabWithButton* entry = Current();
    if (!entry) return;
    if (entry->button)
        if (auto* image = entry->button->GetComponent<engine::Image>()) image->SetSprite(normal);
    if (entry->tab) entry->tab->SetActive(false);
}

void SelectTab::Panel(int index) {
    if (index == currentTab) return;
    DeselectCurrentTab();
    currentTab = index;
    SelectCurrentTab();
}

void SelectTab::EarnButton() {
    if (!levelManager) return;
    // The callback tests this Ref, as the screen may be gone when the video ends.
    engine::Ref<SelectTab> self = this;
    levelManager->ShowRewardedAd(
        "RV:Shop_Coin:Level_" + std::to_string(levelManager->currentLevel),
        [self] {
            if (self) self->EarningSuccess();
        },
        nullptr);
}

void SelectTab::EarningSuccess() {
    // The same 200 coins go to the GameManager and the level manager; a missing one is skipped.
    if (GameManager::Instance) GameManager::Instance->SaveCoin(200);
    if (levelManager) {
        levelManager->AddCoin(200, false);
        levelManager->SendEvent("Shop_Coin");
    }
}

void SelectTab::BackButton() {
    if (levelManager) levelManager->HideCoinPrompt();
    gameObject().SetActive(false);
}
