/*
 * Reports a click to the TabGroup above it and swaps its own sprite when the group answers with
 * Selected or Normal.
 */
#include "game/shop/tab_button.h"

#include "engine/core/game_object.h"
#include "game/shop/tab_group.h"

void TabButton::Awake() {
    buttonImage = GetComponent<engine::Image>();
    if (auto* parent = transform().parent()) {
        tabGroup = parent->gameObject().GetComponentInParent<TabGroup>();
        // Without an assigned page, the parent is what Selected brings to the front.
        if (!panel) panel = parent;
    }
}

void TabButton::Selected() {
    if (buttonImage) buttonImage->SetSprite(selected);
    // Drawn last, so the page shows on top of its sibling.
    if (panel) panel->SetAsLastSibling();
}

void TabButton::Normal() {
    if (buttonImage) buttonImage->SetSprite(normal);
}

void TabButton::OnPointerClick(const engine::PointerEventData&) {
    if (tabGroup) tabGroup->OnButtonClick(id);
}
