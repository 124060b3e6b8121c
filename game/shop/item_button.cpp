/*
 * Handles one tile's taps and its count of watched videos. A tap goes to the owning panel as the
 * tile's id, and the panel answers by calling Selected or Normal to swap the sprite. The panel
 * also fills in id and value; a value of 3 or more means unlocked, and PremiumSkin raises it by
 * one.
 */
#include "game/shop/item_button.h"

#include "engine/audio/sound.h"
#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/sound_cues.h"
#include "game/screens/design_events.h"
#include "game/shop/item_panel.h"

void ItemButton::Awake() {
    if (auto* parent = transform().parent())
        itemPanel = parent->gameObject().GetComponentInParent<ItemPanel>();
    buttonImage = GetComponent<engine::Image>();
}

void ItemButton::Start() {
    LockedCheck();
}

void ItemButton::LockedCheck() {
    if (category != ItemCategory::Ads_1 || value > 0) return;
    const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
    if (buttonImage) buttonImage->SetColor(grey);
    if (transform().childCount() > 0)
        if (auto* child = transform().GetChild(0)->gameObject().GetComponent<engine::Image>())
            child->SetColor(grey);
}

// At two videos the counter reads "2/3"; from three on the text is left alone and the lock picture
// is hidden.
void ItemButton::UpdateCounter() {
    if (value > 2) {
        if (lockedImage) lockedImage->gameObject().SetActive(false);
        return;
    }
    if (adsCounter) adsCounter->SetText(std::to_string(value) + "/3");
}

void ItemButton::PremiumSkin() {
    if (value < 1'000'000) ++value;  // no limit in practice; only kept from overflowing
    UpdateCounter();
    if (itemPanel) {
        itemPanel->UpdateAdCounter(value);
        // Written at every step, not just the last, so SetButtonValue can load partial progress
        // back.
        engine::PlayerPrefs::SetInt(itemPanel->GetKey(id), value);
        if (value > 2) {
            engine::Sound::Play(SoundCue::kUnlock, *this);
            itemPanel->SelectUnlocked(*this);
        }
    }
    SendDesignEvent("Unlock_Item");
}

void ItemButton::Selected() {
    if (buttonImage) buttonImage->SetSprite(selected);
}

void ItemButton::Normal() {
    if (buttonImage) buttonImage->SetSprite(normal);
}

void ItemButton::OnPointerClick(const engine::PointerEventData&) {
    engine::Sound::Play(SoundCue::kButton, *this);
    if (itemPanel) itemPanel->OnButtonClick(id);
}
