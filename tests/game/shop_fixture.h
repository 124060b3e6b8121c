/*
 * Assembles a wardrobe and one item panel in code so that shop tests can press its buttons and see
 * the outcome. The ShopTest constructor hooks a RecordingPreview into the shop, and Panel() then
 * builds the panel hidden, fills in its tiles and two buttons, activates it and runs one frame.
 * Tests reach the parts by index through the small accessors, which take the panel that Panel()
 * returned. What the shop told the preview piles up in calls, in order, and nothing here clears
 * it.
 */
#pragma once
// One wardrobe slot's item panel as the shop builds it: tiles of each category and the buy
// and video buttons, with a preview that records what it is asked.
#include "game/shop/item_button.h"
#include "game/shop/item_panel.h"
#include "game/shop/wardrobe_preview.h"
#include "rewards_fixture.h"

namespace rewards_test {

class RecordingPreview : public engine::Behaviour<RecordingPreview>, public WardrobePreview {
  public:
    void SetPreviewItem(ItemType type, int next) override {
        calls.push_back("preview " + ItemTypeName(type) + " " + std::to_string(next));
    }
    // A change from item 0 to item 2 is recorded as "player Hair 0->2", so a test can check the
    // old item as well as the new one.
    void SetPlayerItem(ItemType type, int current, int next) override {
        calls.push_back("player " + ItemTypeName(type) + " " + std::to_string(current) + "->" +
                        std::to_string(next));
    }
    int GetTabIndex(int, int) const override { return 0; }
    std::vector<std::string> calls;
};

struct TileSpec {
    ItemCategory category;
    int price;
};

class ShopTest : public RewardsTest {
  protected:
    ShopTest() {
        shop = &Wardrobe();
        preview = &world.CreateGameObject("Preview").AddComponent<RecordingPreview>();
        shop->previewWindow = preview;
        director->currentLevel = 7;
    }
    // Tiles: 0 owned, 1 coins (100), 2 one video, 3 three videos, unless told otherwise.
    ItemPanel& Panel(ItemType type = ItemType::Hair,
                     const std::vector<TileSpec>& tiles = {{ItemCategory::Coin, 0},
                                                           {ItemCategory::Coin, 100},
                                                           {ItemCategory::Ads_1, 0},
                                                           {ItemCategory::Ads_3, 0}}) {
        // The panel stays inactive until its type, tiles and buttons are all filled in. Activating
        // it sooner would let it start with empty lists and unset pointers.
        panelObject = &Ui("ItemPanel", nullptr, false);
        ItemPanel& panel = panelObject->AddComponent<ItemPanel>();
        panel.itemType = type;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            engine::GameObject& tile = Ui("Tile" + std::to_string(i), panelObject);
            tile.AddComponent<engine::Image>();
            Ui("Picture", &tile).AddComponent<engine::Image>();
            auto& button = tile.AddComponent<ItemButton>();
            button.category = tiles[i].category;
            button.price = tiles[i].price;
            button.normal = "normal";
            button.selected = "selected";
            button.lockedImage = &Ui("Lock", &tile).AddComponent<engine::Image>();
            button.adsCounter = &MakeText("Counter", &tile);
            // Tiles are added in the order of the specs, so index i in itemButtons, the object
            // "Tile<i>" and tiles[i] all belong together.
            panel.itemButtons.push_back(&button);
        }
        // Entry 0 is the buy button and entry 1 the video button. Buy, Video, BuyText and
        // VideoText depend on this order.
        for (int b = 0; b < 2; ++b) {
            ItemPanel::PanelButton& entry = panel.panelButtons[static_cast<std::size_t>(b)];
            entry.button = &MakeButton(b == 0 ? "Buy" : "Video", panelObject);
            entry.text = &MakeText("Text", &entry.button->gameObject());
            entry.vidIcon =
                &Ui("VidIcon", &entry.button->gameObject()).AddComponent<engine::Image>();
            entry.messageBox = &Ui("MessageBox", panelObject, false);
        }
        panelObject->SetActive(true);
        Frames(1);
        return panel;
    }
    // The index is not checked: it must be below the number of specs given, so 0 to 3 for the
    // default tiles.
    ItemButton& Tile(ItemPanel& panel, int index) { return *panel.itemButtons[index]; }
    engine::Button& Buy(ItemPanel& panel) { return *panel.panelButtons[0].button; }
    engine::Button& Video(ItemPanel& panel) { return *panel.panelButtons[1].button; }
    std::string BuyText(ItemPanel& panel) { return panel.panelButtons[0].text->text(); }
    std::string VideoText(ItemPanel& panel) { return panel.panelButtons[1].text->text(); }
    // Game and director each hold a balance, so both get the same amount. Setting only one would
    // leave the two disagreeing.
    void Coins(int coins) {
        game->totalCoin = coins;
        director->totalCoin = coins;
    }

    ShopManager* shop = nullptr;
    RecordingPreview* preview = nullptr;
    engine::GameObject* panelObject = nullptr;
};

}  // namespace rewards_test
