/*
 * Awake ties the button's click to a toggle of the text; without a button it only warns, and
 * DisableRootObject can still be called directly.
 */
#include "game/run/disable_root.h"

#include "engine/core/log.h"

void DisableRoot::Awake() {
    if (engine::Button* button = crossButton.get())
        button->onClick.AddListener([this] { DisableRootObject(); });
    else
        engine::Log::Warning("DisableRoot on '" + gameObject().name() + "' has no cross button");
}

void DisableRoot::DisableRootObject() {
    if (engine::GameObject* text = FBSText.get()) text->SetActive(!text->activeInHierarchy());
}
