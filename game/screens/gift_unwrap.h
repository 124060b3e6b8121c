#pragma once
// The gift screen: rattles a closed box, opens it on one wardrobe item and lets the player
// take it (free the first time, for a rewarded video after) or leave it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/shop/item_type.h"

struct GiftItem {
    ItemType type = ItemType::Tone;
    int id = 0;
};

class GiftUnwrap : public engine::Behaviour<GiftUnwrap> {
  public:
    // Indexed by gift number; eight entries cover every gift the bar gives.
    std::vector<GiftItem> giftItems;
    std::vector<engine::Ref<engine::Transform>> gifts;
    engine::Ref<engine::GameObject> boxClosed;
    engine::Ref<engine::GameObject> boxOpened;
    engine::Ref<engine::Transform> interactablePanel;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Image> vidIcon;
    engine::Ref<engine::RectTransform> buttonText;
    engine::Ref<engine::Button> loseButton;
    int currentGift = 0;

    void ClaimGift();
    void UnwrapGift();
    void LoseIt();
    void SaveGiftData(int data, int _id);
    void SaveTypeIndex(int _id);
    std::string GetAdsMessage(int id) const;
    static std::string GetKey(ItemType type, int id);
    static std::string GetIndexKey(int id);
    engine::Routine Shake();

    void Awake() override;
    void Start() override;

  private:
    // The gift record for a number, or null (logged) when the scene gave none.
    const GiftItem* Item(int id) const;
};
