/*
 * Keeps the preview figure's state between taps and implements the dressing calls of
 * WardrobePreview. The Set calls choose by slot and pass on to the matching Preview or Player
 * method.
 */
#pragma once
// The shop's preview figure, dressed with the item under the player's finger, and the
// dressing of the player's dancer when an owned item is chosen.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "game/run/character_elements.h"
#include "game/run/player_controller.h"
#include "game/shop/item_type.h"
#include "game/shop/shop_manager.h"
#include "game/shop/wardrobe_preview.h"

class PreviewWindow : public engine::Behaviour<PreviewWindow>, public WardrobePreview {
  public:
    engine::Ref<engine::Transform> rig;
    engine::Ref<engine::Transform> tutu;
    // Taken from rig in Awake; while it is null the Preview methods do nothing.
    engine::Ref<CharacterElements> elements;
    engine::Ref<ShopManager> shopManager;
    engine::Ref<PlayerController> playerController;
    // The hair, body and acce numbers follow the piece on show, so the next swap can hide it; tone
    // and tutu are used only for the first dressing.
    int currentTone = 0;
    int currentHair = 0;
    int currentBody = 0;
    int currentTutu = 0;
    int currentAcce = 0;

    void GetSavedData();
    void SetInitPreview();
    int GetTabIndex(int index, int itemIndex) const override;
    void SetPreviewItem(ItemType type, int next) override;
    void SetPlayerItem(ItemType type, int current, int next) override;

    void PreviewTone(int next);
    void PreviewHair(int next);
    void PreviewBody(int next);
    void PreviewTutu(int next);
    void PreviewAcce(int next);
    void PlayerTone(int next);
    void PlayerHair(int current, int next);
    void PlayerBody(int current, int next);
    void PlayerTutu(int next);
    void PlayerAcce(int current, int next);

    void Awake() override;
    void Start() override;
};
