/*
 * Runs one slot's shop grid: a tap highlights a tile, reports it to the shop manager and sets up
 * the two action buttons, which lead to a purchase or a rewarded video. SetButtonValue must give
 * the tiles their id and value before anything reads them, so Awake calls it first. selectedIndex
 * is the state most steps share: button setup, purchase and highlight look up their tile through
 * it. Unlocking ends in BuyAction for the buy button, and in the tile's PremiumSkin and
 * SelectUnlocked for the third video.
 */
#include "game/shop/item_panel.h"

#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/sound_cues.h"
#include "game/screens/design_events.h"
#include "game/shop/item_button.h"
#include "game/shop/shop_manager.h"

void ItemPanel::Awake() {
    SetButtonValue();
    shopManager = ShopManager::Instance;
    levelManager = LevelManager::Instance;
    const int slot = static_cast<int>(itemType);
    if (shopManager && slot >= 0 && slot < kItemTypeCount)
        selectedIndex = shopManager->currentIndexs[static_cast<std::size_t>(slot)];
    if (PanelButton* buy = Action(0); buy && buy->button) {
        buy->button->onClick.AddListener([this] { BuyButton(); });
        // Both buttons start disabled, since no tile has been tapped yet; SetPanelButton enables
        // the one that fits the chosen tile.
        buy->button->SetInteractable(false);
    }
    if (PanelButton* video = Action(1); video && video->button) {
        video->button->onClick.AddListener([this] { AdButton(); });
        video->button->SetInteractable(false);
    }
}

void ItemPanel::Start() {
    if (ItemButton* tile = Tile(selectedIndex)) tile->Selected();
}

ItemButton* ItemPanel::Tile(int index) const {
    if (index < 0 || index >= static_cast<int>(itemButtons.size())) return nullptr;
    return itemButtons[static_cast<std::size_t>(index)].get();
}

ItemPanel::PanelButton* ItemPanel::Action(int index) {
    if (index < 0 || index >= static_cast<int>(panelButtons.size())) return nullptr;
    return &panelButtons[static_cast<std::size_t>(index)];
}

// Numbers the tiles by position and loads their progress. The order of itemButtons therefore
// decides which stored key belongs to which item, and reordering them would mix up saved unlocks.
void ItemPanel::SetButtonValue() {
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton* tile = itemButtons[i].get();
        if (!tile) continue;
        tile->id = static_cast<int>(i);
        // Every tone and the first item of each other slot are owned from the start: they get the
        // unlocked value 3 and their keys are not read.
        if (itemType == ItemType::Tone || i == 0) {
            tile->value = 3;
            continue;
        }
        const std::string key = GetKey(tile->id);
        int stored = engine::PlayerPrefs::GetInt(key, 0);
        if (stored < 0) {
            engine::Log::Warning("stored \"" + key + "\" = " + std::to_string(stored) +
                                 " is negative; read as 0");
            stored = 0;
        }
        tile->value = stored;
        if (tile->category == ItemCategory::Ads_3) tile->UpdateCounter();
    }
}

void ItemPanel::OnButtonClick(int index) {
    if (index == selectedIndex) return;
    ItemButton* tile = Tile(index);
    if (!tile) {
        engine::Log::Error("ItemPanel: no item tile " + std::to_string(index) + " in slot " +
                           ItemTypeName(itemType));
        return;
    }
    // The old tile is restored before selectedIndex moves, because it is found through that index.
    if (ItemButton* old = Tile(selectedIndex)) old->Normal();
    selectedIndex = index;
    tile->Selected();
    const bool owned = tile->value > 2;
    if (shopManager) shopManager->OnItemSelect(itemType, index, owned);
    // SetPanelButton reads selectedIndex, so it has to come after the change above. Tones are
    // never locked and skip the buttons.
    if (itemType != ItemType::Tone) SetPanelButton(owned, tile->category);
    // SetPanelButton hides the buy button's message box for Ads_1, so a locked Ads_1 tile can turn
    // it on only afterwards.
    if (!owned && tile->category == ItemCategory::Ads_1 && tile->value <= 0)
        if (PanelButton* buy = Action(0); buy && buy->messageBox) buy->messageBox->SetActive(true);
}

// Coin and Ads_1 items use action 0, Ads_3 items use action 1; the matching button is filled in
// and enabled, the other is reset. An Ads_3 tile with value 1 makes action 1 show "1/3" and
// disables action 0.
void ItemPanel::SetPanelButton(bool unlocked, ItemCategory catagory) {
    if (unlocked) {
        UnlockedPanelButton(catagory == ItemCategory::Ads_3 ? 1 : 0);
        return;
    }
    ItemButton* tile = Tile(selectedIndex);
    const int value = tile ? tile->value : 0;
    const int price = tile ? tile->price : 0;
    const int used = catagory == ItemCategory::Ads_3 ? 1 : 0;
    PanelButton* action = Action(used);
    if (action) {
        std::string text;
        if (catagory == ItemCategory::Ads_3)
            text = "UNLOCK\n     " + std::to_string(value) + "/3";
        else if (catagory == ItemCategory::Ads_1)
            text = adButtonText;
        else
            text = "UNLOCK\n <sprite=0> " + std::to_string(price);
        if (action->text) action->text->SetText(text);
        if (action->vidIcon)
            action->vidIcon->gameObject().SetActive(catagory != ItemCategory::Coin);
        if (action->messageBox) action->messageBox->SetActive(catagory == ItemCategory::Ads_3);
        if (action->button) action->button->SetInteractable(true);
    }
    ResetPanelButton(1 - used);
}

void ItemPanel::UnlockedPanelButton(int index) {
    ResetPanelButton(index);
    if (PanelButton* action = Action(index); action && action->messageBox)
        action->messageBox->SetActive(false);
}

void ItemPanel::ResetPanelButton(int index) {
    PanelButton* action = Action(index);
    if (!action) return;
    if (action->button) action->button->SetInteractable(false);
    if (action->vidIcon) action->vidIcon->gameObject().SetActive(false);
    if (action->text) action->text->SetText(unlockedButtonText);
}

void ItemPanel::UpdateAdCounter(int val) {
    if (PanelButton* video = Action(1); video && video->text)
        video->text->SetText("UNLOCK\n     " + std::to_string(val) + "/3");
}

void ItemPanel::Deselect() {
    if (ItemButton* tile = Tile(selectedIndex)) tile->Normal();
}

void ItemPanel::BuyButton() {
    ItemButton* tile = Tile(selectedIndex);
    if (!tile) return;
    const std::string message = "RV:Unlock_Item:Generic:" + GetAdsMessage(selectedIndex);
    switch (tile->category) {
        case ItemCategory::Ads_1: {
            if (!levelManager) return;
            // The video may end after this panel is gone, so the callback holds a Ref and tests it
            // before use.
            engine::Ref<ItemPanel> self = this;
            levelManager->ShowRewardedAd(
                message,
                [self] {
                    if (self) self->BuyAction();
                },
                nullptr);
            break;
        }
        case ItemCategory::Coin: {
            const int shown = levelManager ? levelManager->totalCoin : 0;
            // A balance equal to the price is enough: 500 coins buy an item at 500, while 499
            // bring up the coin prompt. Without a level manager the balance counts as 0.
            if (shown < tile->price) {
                engine::Sound::Play(SoundCue::kNoCoins, *this);
                if (levelManager) levelManager->ShowCoinPrompt();
                return;
            }
            engine::Sound::Play(SoundCue::kPurchase, *this);
            // The price goes as a negative amount to both the level manager and the GameManager;
            // dropping either call would leave one without the deduction.
            if (levelManager) levelManager->AddCoin(-tile->price, false);
            if (GameManager::Instance) GameManager::Instance->SaveCoin(-tile->price);
            SendDesignEvent(message);
            BuyAction();
            break;
        }
        case ItemCategory::Ads_3:
            break;
    }
}

// Completes a coin purchase or an Ads_1 video. One video is enough there, as value jumps straight
// to 3, the same mark an Ads_3 tile reaches after three.
void ItemPanel::BuyAction() {
    ItemButton* tile = Tile(selectedIndex);
    if (!tile) return;
    engine::Sound::Play(SoundCue::kUnlock, *this);
    tile->value = 3;
    if (shopManager) shopManager->OnItemSelect(itemType, selectedIndex, true);
    UnlockedPanelButton(0);
    engine::PlayerPrefs::SetInt(GetKey(selectedIndex), 3);
    SendDesignEvent("Unlock_Item");
}

void ItemPanel::AdButton() {
    ItemButton* tile = Tile(selectedIndex);
    if (!tile || !levelManager) return;
    // The reward goes to the tile highlighted at the tap, whatever is highlighted later.
    engine::Ref<ItemButton> noted = tile;
    levelManager->ShowRewardedAd(
        "RV:Unlock_Item:Premium:" + GetAdsMessage(selectedIndex),
        [noted] {
            if (noted) noted->PremiumSkin();
        },
        nullptr);
}

// The finished tile may no longer be the highlighted one, so the old highlight is cleared before
// it moves. If both are the same tile, Normal followed by Selected still leaves it highlighted.
void ItemPanel::SelectUnlocked(ItemButton& tile) {
    if (ItemButton* old = Tile(selectedIndex)) old->Normal();
    selectedIndex = tile.id;
    tile.Selected();
    UnlockedPanelButton(1);
    if (ShopManager::Instance) ShopManager::Instance->OnItemSelect(itemType, tile.id, true);
}

std::string ItemPanel::GetAdsMessage(int id) const {
    const int level = LevelManager::Instance ? LevelManager::Instance->currentLevel : 0;
    return "Level_" + std::to_string(level) + ":" + ItemTypeName(itemType) + "_" +
           std::to_string(id);
}

// Tile 2 of the Body slot gives "Item_Body_2". Changing the slot names or this format would leave
// saved progress under keys that are no longer read.
std::string ItemPanel::GetKey(int id) const {
    return "Item_" + ItemTypeName(itemType) + "_" + std::to_string(id);
}

void ItemPanel::SaveData(int data, int id) {
    engine::PlayerPrefs::SetInt(GetKey(id), data);
}
