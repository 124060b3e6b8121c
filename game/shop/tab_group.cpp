/*
 * Numbers the buttons by list position and tracks the selected page: Awake assigns the ids that
 * OnButtonClick receives, and Start highlights the initial page.
 */
#include "game/shop/tab_group.h"

#include "game/shop/tab_button.h"

void TabGroup::Awake() {
    AssignID();
}

void TabGroup::Start() {
    // Done in Start because Selected needs the image that TabButton::Awake fetches.
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(tabButtons.size()))
        if (auto& button = tabButtons[static_cast<std::size_t>(selectedIndex)]) button->Selected();
}

void TabGroup::AssignID() {
    for (std::size_t i = 0; i < tabButtons.size(); ++i)
        if (auto& button = tabButtons[i]) button->id = static_cast<int>(i);
}

void TabGroup::OnButtonClick(int index) {
    if (index == selectedIndex) return;
    // Checked before the old button is reset, so a bad index changes nothing.
    if (index < 0 || index >= static_cast<int>(tabButtons.size())) return;
    if (selectedIndex >= 0 && selectedIndex < static_cast<int>(tabButtons.size()))
        if (auto& old = tabButtons[static_cast<std::size_t>(selectedIndex)]) old->Normal();
    selectedIndex = index;
    if (auto& button = tabButtons[static_cast<std::size_t>(index)]) button->Selected();
}
