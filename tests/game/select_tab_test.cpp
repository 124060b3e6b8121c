// The shop's slot tabs, the normal/premium pages, the back and earn-coins buttons.
#include "game/shop/select_tab.h"

#include "game/shop/tab_button.h"
#include "game/shop/tab_group.h"
#include "shop_fixture.h"

namespace rewards_test {
namespace {

// Builds a shop panel by hand and drives it through the director, the tab buttons and the page
// buttons. Opening the panel picks the tab from the wardrobe's currentShop, and each tab's
// TabGroup picks its page by asking the preview window where the worn item belongs. Worn items and
// currentShop therefore have to be set before OpenShopPanel. The earn button goes through the
// fixture's fake video, whose outcome comes from answers.
class SelectTabTest : public ShopTest {
  protected:
    // The shop panel with five tabs; each page holds a two-page TabGroup.
    SelectTab& Shop() {
        // Starts inactive, so the tabs' hooks wait until everything below is wired and the
        // director opens the panel.
        shopPanel = &Ui("ShopPanel", nullptr, false);
        auto& tabs = shopPanel->AddComponent<SelectTab>();
        tabs.normal = "tab";
        tabs.selected = "tab_selected";
        for (int i = 0; i < 5; ++i) {
            engine::Button& button = MakeButton("Tab" + std::to_string(i), shopPanel);
            engine::GameObject& page = Ui("Page" + std::to_string(i), shopPanel, false);
            auto& group = page.AddComponent<TabGroup>();
            for (int p = 0; p < 2; ++p) {
                engine::GameObject& items = Ui("Items" + std::to_string(p), &page);
                engine::GameObject& pageButton = Ui("PageButton", &items);
                pageButton.AddComponent<engine::Image>();
                auto& tab = pageButton.AddComponent<TabButton>();
                tab.normal = "page";
                tab.selected = "page_selected";
                group.tabButtons.push_back(&tab);
            }
            // Kept in tab order, so groups[i] belongs to slot i.
            groups.push_back(&group);
            tabs.tabWithButtons.push_back({&page, &button, i});
        }
        tabs.backButton = &MakeButton("Back", shopPanel);
        tabs.earnButton = &MakeButton("Earn", shopPanel);
        director->shopPanel = shopPanel;
        return tabs;
    }
    std::string TabSprite(SelectTab& tabs, int i) {
        return tabs.tabWithButtons[i].button->GetComponent<engine::Image>()->sprite();
    }
    engine::GameObject* shopPanel = nullptr;
    std::vector<TabGroup*> groups;
};

// Premium page for hair ids from 4 on.
class PagedPreview : public engine::Behaviour<PagedPreview>, public WardrobePreview {
  public:
    // The setters do nothing because these tests only need the page choice.
    void SetPreviewItem(ItemType, int) override {}
    void SetPlayerItem(ItemType, int, int) override {}
    int GetTabIndex(int index, int itemIndex) const override {
        // Only slot 1 has a second page in use: id 4 gives page 1 and id 3 gives page 0, while
        // other slots give 0 for any id.
        return index == 1 && itemIndex >= 4 ? 1 : 0;
    }
};

TEST_F(SelectTabTest, OpensOnTheTabTheWardrobeNamesAndSwitchesTabs) {
    SelectTab& tabs = Shop();
    shop->currentShop = 3;
    director->OpenShopPanel();
    EXPECT_EQ(tabs.currentTab, 3);
    EXPECT_TRUE(tabs.tabWithButtons[3].tab->activeSelf());
    EXPECT_EQ(TabSprite(tabs, 3), "tab_selected");
    // Pressing the tab that is already open must leave it open rather than toggle it.
    Click(*tabs.tabWithButtons[3].button);
    EXPECT_TRUE(tabs.tabWithButtons[3].tab->activeSelf());
    Click(*tabs.tabWithButtons[1].button);
    EXPECT_FALSE(tabs.tabWithButtons[3].tab->activeSelf());
    EXPECT_EQ(TabSprite(tabs, 3), "tab");
    EXPECT_TRUE(tabs.tabWithButtons[1].tab->activeSelf());
    Click(*tabs.backButton);
    EXPECT_FALSE(shopPanel->activeSelf());
    // Going back hides the open page along with the panel, so no old page is left showing beside
    // the one chosen at the next opening.
    EXPECT_FALSE(tabs.tabWithButtons[1].tab->activeSelf());
}

TEST_F(SelectTabTest, EachSlotOpensOnThePageOfItsWornItem) {
    auto& paged = world.CreateGameObject("Paged").AddComponent<PagedPreview>();
    shop->previewWindow = &paged;
    // Slot 1 now wears id 4, which the paged preview puts on page 1, while slot 2 stays on page 0.
    shop->currentIndexs[1] = 4;
    Shop();
    shop->currentShop = 1;
    director->OpenShopPanel();
    // The page choice is checked only after a frame has passed since the opening.
    Frames(1);
    EXPECT_EQ(groups[1]->selectedIndex, 1);
    EXPECT_EQ(groups[2]->selectedIndex, 0);
    EXPECT_EQ(groups[1]->tabButtons[1]->buttonImage->sprite(), "page_selected");
    // The chosen page is drawn on top of its sibling.
    EXPECT_EQ(groups[1]->tabButtons[1]->panel->GetSiblingIndex(), 1);
    // Choosing the first page must also undo the second: its sprite returns to normal and the
    // first panel takes the last sibling place.
    groups[1]->tabButtons[0]->OnPointerClick({});
    EXPECT_EQ(groups[1]->selectedIndex, 0);
    EXPECT_EQ(groups[1]->tabButtons[1]->buttonImage->sprite(), "page");
    EXPECT_EQ(groups[1]->tabButtons[0]->panel->GetSiblingIndex(), 1);
}

TEST_F(SelectTabTest, EarnButtonAddsTwoHundredCoinsAfterAPaidOutVideo) {
    Coins(30);
    SelectTab& tabs = Shop();
    director->OpenShopPanel();
    // Each request takes one entry from the front, so this click is refused and the balance stays
    // at 30.
    answers = {false};
    Click(*tabs.earnButton);
    EXPECT_EQ(game->totalCoin, 30);
    answers = {true};
    Click(*tabs.earnButton);
    // 30 + 200 = 230, and the session, the director and the stored preference must all agree.
    EXPECT_EQ(game->totalCoin, 230);
    EXPECT_EQ(director->totalCoin, 230);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin"), 230);
    // Two videos were asked for, yet each event text appears only once.
    EXPECT_EQ(events, (std::vector<std::string>{"RV:Shop_Coin:Level_7", "Shop_Coin"}));
}

}  // namespace
}  // namespace rewards_test
