// The not-enough-coins notice: got it closes, store swaps the shop for the store panel.
#include "game/screens/coin_prompt.h"

#include "prompts_fixture.h"

namespace rewards_test {
namespace {

// Opens a CoinPrompt through the director's ShowCoinPrompt, clicks one of its two buttons and
// checks which panels are left showing. Notice has to run first in a test: it gives the director
// and the prompt their panels and sets the pointers that the checks read.
class CoinPromptTest : public PromptTest {
  protected:
    CoinPrompt& Notice() {
        panel = &Prompt("CoinPrompt");
        auto& prompt = panel->AddComponent<CoinPrompt>();
        prompt.storeButton = first;
        prompt.gotButton = second;
        shop = &Ui("ShopPanel");
        store = &Ui("IAPPanel", nullptr, false);
        director->shopPanel = shop;
        director->IAPPanel = store;
        director->coinPrompt = panel;
        prompt.shopPanel = shop;
        return prompt;
    }
    engine::GameObject* panel = nullptr;
    engine::GameObject* shop = nullptr;
    engine::GameObject* store = nullptr;
};

TEST_F(CoinPromptTest, ShownGrowingAndClosedByGotIt) {
    Notice();
    director->ShowCoinPrompt();
    // By 0.2 s the panel has grown to full scale, so the click comes after the opening and not
    // during it.
    RunFor(0.2f);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(panel->transform().localScale().x, 1, 1e-3);
    Click(*second);
    EXPECT_FALSE(panel->activeSelf());
    // Closing also sets the scale to zero, the size from which the panel can grow again.
    EXPECT_EQ(panel->transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_TRUE(shop->activeSelf());
}

TEST_F(CoinPromptTest, StoreButtonOpensTheStorePanelInPlaceOfTheShop) {
    Notice();
    director->ShowCoinPrompt();
    RunFor(0.2f);
    Click(*first);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(shop->activeSelf());
    EXPECT_TRUE(store->activeSelf());
}

}  // namespace
}  // namespace rewards_test
