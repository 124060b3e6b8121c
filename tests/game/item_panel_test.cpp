// An item panel: looking at items, buying with coins, unlocking with one or three videos.
#include "game/shop/item_panel.h"

#include <algorithm>

#include "shop_fixture.h"

namespace rewards_test {
namespace {

// The tests use the fixture's default panel of hair items unless they pass their own: tile 0 is
// owned from the start, tile 1 costs 100 coins, tile 2 takes one video and tile 3 takes three.
class ItemPanelTest : public ShopTest {};

TEST_F(ItemPanelTest, OpensOnTheWornItemWithBothActionsDisabled) {
    // Slot 1 is hair. The worn index and the stored value must be set before Panel, because the
    // panel picks its highlighted tile and reads the values as it opens.
    shop->currentIndexs[1] = 2;
    engine::PlayerPrefs::SetInt("Item_Hair_2", 3);
    ItemPanel& panel = Panel();
    EXPECT_EQ(panel.selectedIndex, 2);
    EXPECT_EQ(Tile(panel, 2).buttonImage->sprite(), "selected");
    EXPECT_FALSE(Buy(panel).interactable());
    EXPECT_FALSE(Video(panel).interactable());
    // A value of 3 means owned. Tile 0 has it without anything stored, tile 2 through the stored
    // key.
    EXPECT_EQ(Tile(panel, 0).value, 3);
    EXPECT_EQ(Tile(panel, 2).value, 3);
    EXPECT_EQ(Tile(panel, 3).id, 3);
}

TEST_F(ItemPanelTest, ActionButtonsFollowTheHighlightedItem) {
    struct Case {
        int tile;
        std::string buy;
        bool buyOn;
        std::string video;
        bool videoOn;
        bool icon;
    };
    // One panel serves all the cases, so each tap must also undo what the tap before it left on
    // both buttons.
    ItemPanel& panel = Panel();
    for (const Case& c : {Case{1, "UNLOCK\n <sprite=0> 100", true, "UNLOCKED", false, false},
                          Case{2, "UNLOCK\n ", true, "UNLOCKED", false, true},
                          Case{3, "UNLOCKED", false, "UNLOCK\n     0/3", true, true}}) {
        SCOPED_TRACE(c.tile);
        Tile(panel, c.tile).OnPointerClick({});
        EXPECT_EQ(BuyText(panel), c.buy);
        EXPECT_EQ(Buy(panel).interactable(), c.buyOn);
        EXPECT_EQ(VideoText(panel), c.video);
        EXPECT_EQ(Video(panel).interactable(), c.videoOn);
        // Coin and one-video items are unlocked through the first button, three-video items
        // through the second, so the video icon to check sits on a different button for tile 3.
        const int used = c.tile == 3 ? 1 : 0;
        EXPECT_EQ(panel.panelButtons[used].vidIcon->gameObject().activeSelf(), c.icon);
    }
    // A one-video item not yet watched shows its hint beside the buy button.
    Tile(panel, 2).OnPointerClick({});
    // The loop ended on tile 3, so this tap is a real change of highlight back to tile 2.
    EXPECT_TRUE(panel.panelButtons[0].messageBox->activeSelf());
    EXPECT_EQ(Tile(panel, 2).buttonImage->color(), engine::Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(ItemPanelTest, TappingTheHighlightedTileChangesNothing) {
    ItemPanel& panel = Panel();
    Tile(panel, 1).OnPointerClick({});
    // Clearing the recorded calls and switching the buy button off by hand sets a trap: a second
    // pass through the selection would add a call or switch the button on again.
    preview->calls.clear();
    Buy(panel).SetInteractable(false);
    Tile(panel, 1).OnPointerClick({});
    EXPECT_TRUE(preview->calls.empty());
    EXPECT_FALSE(Buy(panel).interactable());
}

TEST_F(ItemPanelTest, LockedItemOnlyChangesThePreviewOwnedItemIsWorn) {
    engine::PlayerPrefs::SetInt("Item_Hair_1", 3);
    ItemPanel& panel = Panel();
    Tile(panel, 2).OnPointerClick({});
    EXPECT_EQ(preview->calls, std::vector<std::string>{"preview Hair 2"});
    // Looking at a locked item must not save it as worn, so the slot's key does not exist yet.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Index_1"));
    Tile(panel, 1).OnPointerClick({});
    // The call reads from 0 to 1 although item 2 was shown in between: a preview does not count as
    // the worn item.
    EXPECT_EQ(preview->calls.back(), "player Hair 0->1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_1"), 1);
    EXPECT_EQ(BuyText(panel), "UNLOCKED");
}

TEST_F(ItemPanelTest, CoinItemAtExactlyTheBalanceIsBought) {
    // The balance equals the price of 100, the edge at which the purchase must still go through
    // and leave 0 in each copy of the coin total.
    Coins(100);
    ItemPanel& panel = Panel();
    Tile(panel, 1).OnPointerClick({});
    Click(Buy(panel));
    EXPECT_EQ(director->totalCoin, 0);
    EXPECT_EQ(game->totalCoin, 0);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("coin", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_1"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_1"), 1);
    EXPECT_EQ(Tile(panel, 1).value, 3);
    EXPECT_EQ(BuyText(panel), "UNLOCKED");
    EXPECT_FALSE(Buy(panel).interactable());
    EXPECT_EQ(events,
              (std::vector<std::string>{"RV:Unlock_Item:Generic:Level_7:Hair_1", "Unlock_Item"}));
    EXPECT_EQ(videoRequests, 0);
}

TEST_F(ItemPanelTest, TooFewCoinsShowsTheCoinPromptAndBuysNothing) {
    engine::GameObject& prompt = Ui("CoinPrompt", nullptr, false);
    director->coinPrompt = &prompt;
    // One coin short of the price: the prompt opens, and no coins, saved item or event may change.
    Coins(99);
    ItemPanel& panel = Panel();
    Tile(panel, 1).OnPointerClick({});
    Click(Buy(panel));
    EXPECT_TRUE(prompt.activeSelf());
    EXPECT_EQ(director->totalCoin, 99);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Item_Hair_1"));
    EXPECT_TRUE(events.empty());
}

TEST_F(ItemPanelTest, OneVideoItemUnlocksOnlyWhenTheVideoPaysOut) {
    ItemPanel& panel = Panel();
    Tile(panel, 2).OnPointerClick({});
    // The answers decide how the coming videos end, true for a reward. They must be set before the
    // click, since the outcome is already in place when the click returns.
    answers = {false};
    Click(Buy(panel));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Item_Hair_2"));
    EXPECT_TRUE(events.empty());
    answers = {true};
    Click(Buy(panel));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_2"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_1"), 2);
    EXPECT_EQ(events,
              (std::vector<std::string>{"RV:Unlock_Item:Generic:Level_7:Hair_2", "Unlock_Item"}));
}

TEST_F(ItemPanelTest, ThreeVideoItemCountsUpKeepsProgressAndIsWornAfterTheThird) {
    {
        // The inner scope ends this reference together with its panel and frees the name for the
        // second visit.
        ItemPanel& panel = Panel();
        Tile(panel, 3).OnPointerClick({});
        answers = {true};
        Click(Video(panel));
        EXPECT_EQ(VideoText(panel), "UNLOCK\n     1/3");
        EXPECT_EQ(Tile(panel, 3).adsCounter->text(), "1/3");
        answers = {false};
        Click(Video(panel));
        // A video without a reward leaves the count where it was, on the button and in the saved
        // value.
        EXPECT_EQ(VideoText(panel), "UNLOCK\n     1/3");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_3"), 1);
        world.DestroyImmediate(*panelObject);
    }
    // A later visit starts from the stored progress.
    ItemPanel& panel = Panel();
    EXPECT_EQ(Tile(panel, 3).value, 1);
    EXPECT_EQ(Tile(panel, 3).adsCounter->text(), "1/3");
    Tile(panel, 3).OnPointerClick({});
    EXPECT_EQ(VideoText(panel), "UNLOCK\n     1/3");
    // Two more rewards take the stored 1 to 2 and then 3. At 2 the item is not yet worn; reaching
    // 3 unlocks it, saves it as worn and hides the lock.
    answers = {true, true};
    Click(Video(panel));
    EXPECT_EQ(VideoText(panel), "UNLOCK\n     2/3");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Index_1"));
    Click(Video(panel));
    EXPECT_EQ(VideoText(panel), "UNLOCKED");
    EXPECT_FALSE(Video(panel).interactable());
    EXPECT_FALSE(Tile(panel, 3).lockedImage->gameObject().activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_3"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_1"), 3);
    // Three rewarded videos give three events, one for each step and not just for the unlock; the
    // unrewarded video adds none.
    EXPECT_EQ(std::count(events.begin(), events.end(), "Unlock_Item"), 3);
    EXPECT_EQ(events[0], "RV:Unlock_Item:Premium:Level_7:Hair_3");
}

TEST_F(ItemPanelTest, VideoRewardGoesToTheTileTappedBeforeIt) {
    ItemPanel& panel = Panel();
    Tile(panel, 3).OnPointerClick({});
    // The video pays out only after the player has moved on to another tile.
    std::function<void(bool)> pending;
    // This replaces the fixture's video service with one that keeps the closing callback instead
    // of calling it, so the test chooses when the reward arrives. The hook refers to a local
    // variable and is valid only while this test runs.
    RunServices::Get().showRewarded = [&](const std::string&, std::function<void(bool)> closed,
                                          RunServices::Callback) { pending = closed; };
    Click(Video(panel));
    Tile(panel, 1).OnPointerClick({});
    ASSERT_TRUE(pending);
    pending(true);
    // The reward has to follow the tile that was highlighted when the video was asked for. Had it
    // gone by the highlight at payout, tile 1 would have gained it.
    EXPECT_EQ(Tile(panel, 3).value, 1);
    EXPECT_EQ(Tile(panel, 1).value, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_3"), 1);
}

TEST_F(ItemPanelTest, SkinTonesAreAllOwnedAndLeaveTheActionsAlone) {
    // Two of the tones carry a price, yet they count as owned: skin tones ignore price and
    // category. Their slot is 0, hence the key Index_0.
    ItemPanel& panel =
        Panel(ItemType::Tone,
              {{ItemCategory::Coin, 0}, {ItemCategory::Coin, 50}, {ItemCategory::Coin, 80}});
    Tile(panel, 2).OnPointerClick({});
    EXPECT_EQ(Tile(panel, 2).value, 3);
    EXPECT_EQ(preview->calls.back(), "player Tone 0->2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_0"), 2);
    // The text is still empty because choosing a tone does not refresh the action buttons.
    EXPECT_EQ(BuyText(panel), "");
    EXPECT_FALSE(Buy(panel).interactable());
}

TEST_F(ItemPanelTest, NegativeStoredProgressReadsAsNothingWatched) {
    // A stored value below zero is read as 0, with a warning that names the key.
    engine::PlayerPrefs::SetInt("Item_Hair_3", -4);
    ItemPanel& panel = Panel();
    EXPECT_EQ(Tile(panel, 3).value, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Item_Hair_3"));
}

TEST_F(ItemPanelTest, MessagesAndKeysNameTheLevelSlotAndId) {
    ItemPanel& panel = Panel();
    // The event text carries the level, here 7, while the saved key leaves it out, so progress on
    // an item is shared by all levels.
    EXPECT_EQ(panel.GetAdsMessage(3), "Level_7:Hair_3");
    EXPECT_EQ(panel.GetKey(3), "Item_Hair_3");
}

}  // namespace
}  // namespace rewards_test
