// The affordable-costume prompt: yes opens the accessory tab on its item 1.
#include "game/screens/enough_coin_prompt.h"

#include "shop_fixture.h"

namespace rewards_test {
namespace {

class EnoughCoinPromptTest : public ShopTest {};

TEST_F(EnoughCoinPromptTest, ShownOnceYesOpensTheShopOnItemOne) {
    ItemPanel& items = Panel(ItemType::Acce);
    engine::GameObject& shopPanel = Ui("ShopPanel", nullptr, false);
    director->shopPanel = &shopPanel;
    engine::GameObject& panel = Ui("EnoughCoinPrompt", nullptr, false);
    // Starting from scale 0 lets the later check on scale 1 prove that the panel grew to full size
    // within 0.2 seconds and was not merely activated.
    panel.transform().SetLocalScale({0, 0, 0});
    auto& prompt = panel.AddComponent<EnoughCoinPrompt>();
    prompt.yesButton = &MakeButton("Yes", &panel);
    prompt.noButton = &MakeButton("No", &panel);
    prompt.itemPanel = &items;
    director->enoughCoinPrompt = &panel;
    director->OpenEnoughCoinPrompt();
    RunFor(0.2f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_NEAR(panel.transform().localScale().x, 1, 1e-3);
    Click(*prompt.yesButton);
    EXPECT_FALSE(panel.activeSelf());
    // The No case below expects currentShop to be 0, so 4 can only come from the Yes click.
    EXPECT_EQ(shop->currentShop, 4);
    EXPECT_TRUE(shopPanel.activeSelf());
    // Opening the tab is not enough: item 1 must also be selected, previewed and priced on the buy
    // button.
    EXPECT_EQ(items.selectedIndex, 1);
    EXPECT_EQ(preview->calls.back(), "preview Acce 1");
    EXPECT_EQ(BuyText(items), "UNLOCK\n <sprite=0> 100");
}

TEST_F(EnoughCoinPromptTest, NoOnlyCloses) {
    engine::GameObject& panel = Ui("EnoughCoinPrompt", nullptr, false);
    auto& prompt = panel.AddComponent<EnoughCoinPrompt>();
    prompt.yesButton = &MakeButton("Yes", &panel);
    prompt.noButton = &MakeButton("No", &panel);
    // The panel is activated directly, without the director, and itemPanel stays unset because No
    // has no use for it.
    panel.SetActive(true);
    Click(*prompt.noButton);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(shop->currentShop, 0);
}

}  // namespace
}  // namespace rewards_test
