/*
 * Couples a clickable button with the page it brings to the front; the group decides which button
 * is selected.
 */
#pragma once
// One page button of a slot's TabGroup.
#include <string>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"

class TabGroup;

class TabButton : public engine::Behaviour<TabButton>, public engine::IPointerClickHandler {
  public:
    std::string normal;
    std::string selected;
    // Position in the group's tabButtons, overwritten by TabGroup::AssignID.
    int id = 0;
    engine::Ref<engine::Image> buttonImage;
    // Looked up in Awake; without it a click does nothing.
    engine::Ref<TabGroup> tabGroup;
    // The page this button shows.
    engine::Ref<engine::Transform> panel;

    void Selected();
    void Normal();

    void OnPointerClick(const engine::PointerEventData& event) override;
    void Awake() override;
};
