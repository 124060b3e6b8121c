// The gift screen: the reveal, the free first gift, later gifts through a video, leaving.
#include "game/screens/gift_unwrap.h"

#include "rewards_fixture.h"

namespace rewards_test {
namespace {

class GiftUnwrapTest : public RewardsTest {
  protected:
    // The gift panel as the director leaves it: inactive until the bar fills.
    GiftUnwrap& Panel(int giftNumber) {
        // The number is set before the panel is activated, because the screen takes its own copy
        // when it is shown.
        game->currentGift = giftNumber;
        panel = &Ui("GiftPanel", nullptr, false);
        GiftUnwrap& gift = panel->AddComponent<GiftUnwrap>();
        // The gift number is an index into this list: 0 is Tutu 1, 1 is Hair 4 and 2 is Body 2,
        // while 7 has no entry.
        gift.giftItems = {{ItemType::Tutu, 1}, {ItemType::Hair, 4}, {ItemType::Body, 2}};
        for (int n = 0; n < 3; ++n) {
            engine::GameObject& shown = Ui("Gift" + std::to_string(n), panel, false);
            gift.gifts.push_back(&shown.transform());
        }
        gift.boxClosed = &Ui("BoxClosed", panel);
        gift.boxOpened = &Ui("BoxOpened", panel, false);
        engine::GameObject& claim = Ui("ClaimPanel", panel, false);
        claim.transform().SetLocalScale({0, 0, 0});
        gift.interactablePanel = &claim.transform();
        gift.playButton = &MakeButton("Claim", &claim);
        gift.vidIcon = &Ui("VidIcon", &gift.playButton->gameObject()).AddComponent<engine::Image>();
        engine::GameObject& label = Ui("Label", &gift.playButton->gameObject());
        // The label starts off centre to make room for the icon. Without the icon x must become 0
        // while y stays at 12.
        label.transform().SetLocalPosition({70, 12, 0});
        gift.buttonText = label.GetComponent<engine::RectTransform>();
        gift.loseButton = &MakeButton("Lose", panel);
        gift.loseButton->transform().SetLocalScale({0, 0, 0});
        gift.loseButton->gameObject().SetActive(false);
        return gift;
    }
    // The director shows the panel, then moves the saved gift count on.
    void Show() {
        panel->SetActive(true);
        // The count moves on only after activation, so a screen that read it again later would
        // hand out the next gift instead of the one shown.
        ++game->currentGift;
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(GiftUnwrapTest, RevealOpensTheBoxThenShowsClaimAndLaterLeave) {
    GiftUnwrap& gift = Panel(1);
    Show();
    // The steps are sampled around their times: the box is still closed at 0.5 seconds and open at
    // 0.6, the claim panel is up by 1.2, and the leave button appears between then and 2.8.
    RunFor(0.5f);
    EXPECT_TRUE(gift.boxClosed->activeSelf());
    RunFor(0.1f);
    EXPECT_FALSE(gift.boxClosed->activeSelf());
    EXPECT_TRUE(gift.boxOpened->activeSelf());
    EXPECT_TRUE(gift.gifts[1]->gameObject().activeSelf());
    EXPECT_FALSE(gift.gifts[0]->gameObject().activeSelf());
    RunFor(0.6f);
    EXPECT_TRUE(gift.interactablePanel->gameObject().activeSelf());
    EXPECT_NEAR(gift.gifts[1]->localScale().x, 500, 1e-3);
    EXPECT_NEAR(gift.gifts[1]->localPosition().y, 200, 1e-3);
    EXPECT_FALSE(gift.loseButton->gameObject().activeSelf());
    RunFor(1.6f);
    EXPECT_TRUE(gift.loseButton->gameObject().activeSelf());
    EXPECT_NEAR(gift.loseButton->transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(gift.boxOpened->transform().localScale().x, 0, 1e-3);
}

TEST_F(GiftUnwrapTest, FirstGiftIsFreeWithNoVideoIcon) {
    director->currentLevel = 3;
    ShopManager& shop = Wardrobe();
    GiftUnwrap& gift = Panel(0);
    Show();
    // The game's count is already 1 at this point, so 0 shows that the screen kept its own number.
    EXPECT_EQ(gift.currentGift, 0);
    // Merely showing the gift stores 1, the seen state; claiming it raises the item to 3, the
    // owned state.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Tutu_1"), 1);
    EXPECT_FALSE(gift.vidIcon->gameObject().activeSelf());
    EXPECT_EQ(gift.buttonText->transform().localPosition(), engine::Vector3(0, 12, 0));
    RunFor(3);
    Click(*gift.playButton);
    EXPECT_EQ(videoRequests, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Tutu_1"), 3);
    // Tutu is slot 3, and Index_3 holds the number of the item worn there, so a claimed gift is
    // also put on.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Index_3"), 1);
    EXPECT_EQ(shop.currentIndexs[3], 1);
    EXPECT_FALSE(panel->activeSelf());
    // The free path sends the plain event first, while the video path below sends it last.
    EXPECT_EQ(events, (std::vector<std::string>{"Unwrap_Gift", "Free:Unwrap_Gift:Level_3:Tutu_1"}));
}

TEST_F(GiftUnwrapTest, LaterGiftNeedsAPaidOutVideo) {
    // The paid and the refused video go through the same steps, so only the answer can explain a
    // different result.
    struct Case {
        bool paid;
        std::vector<std::string> events;
        int stored;
    };
    for (const Case& c :
         {Case{true, {"RV:Unwrap_Gift:Level_5:Hair_4", "Unwrap_Gift"}, 3}, Case{false, {}, 1}}) {
        SCOPED_TRACE(c.paid);
        // The paid pass leaves Item_Hair_4 at 3, which would spoil the refused pass, where 1 is
        // expected.
        engine::PlayerPrefs::DeleteAll();
        events.clear();
        director->currentLevel = 5;
        ShopManager& shop = Wardrobe();
        GiftUnwrap& gift = Panel(1);
        Show();
        EXPECT_TRUE(gift.vidIcon->gameObject().activeSelf());
        RunFor(3);
        // The answer must be in place before the click, since the outcome is checked straight
        // after it.
        answers = {c.paid};
        Click(*gift.playButton);
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_4"), c.stored);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("Index_1"), c.paid);
        EXPECT_EQ(shop.currentIndexs[1], c.paid ? 4 : 0);
        // A refused video leaves the screen open to try again or leave.
        EXPECT_EQ(panel->activeSelf(), !c.paid);
        // The panel and the shop are removed at once, so the next pass starts with a single one of
        // each.
        world.DestroyImmediate(*panel);
        world.DestroyImmediate(shop.gameObject());
    }
}

TEST_F(GiftUnwrapTest, LeavingKeepsTheSeenStateAndTheWornItem) {
    ShopManager& shop = Wardrobe();
    GiftUnwrap& gift = Panel(2);
    Show();
    RunFor(3);
    Click(*gift.loseButton);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Body_2"), 1);
    // No index key may be written on leaving, or the seen but unowned item would be recorded as
    // worn.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("Index_2"));
    EXPECT_EQ(shop.currentIndexs[2], 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(GiftUnwrapTest, OpeningAGiftNeverTakesBackAnOwnedOrPartUnlockedItem) {
    engine::PlayerPrefs::SetInt("Item_Hair_4", 3);
    Panel(1);
    Show();
    // The reveal normally stores 1, so it has to leave a higher state alone or the player would
    // lose the item.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Item_Hair_4"), 3);
}

TEST_F(GiftUnwrapTest, AGiftNumberWithoutAnItemIsLoggedAndGrantsNothing) {
    GiftUnwrap& gift = Panel(7);
    Show();
    RunFor(3);
    // The grant is called directly, so an unavailable claim button cannot hide a mistake; the
    // missing item must be logged and no event sent.
    gift.UnwrapGift();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "gift number 7"));
    EXPECT_TRUE(events.empty());
}

TEST_F(GiftUnwrapTest, KeysNameTheSlotByNameAndByNumber) {
    // The item key uses the slot's name and the index key its number, so renaming a slot affects
    // the first and reordering the slots the second.
    EXPECT_EQ(GiftUnwrap::GetKey(ItemType::Hair, 4), "Item_Hair_4");
    EXPECT_EQ(GiftUnwrap::GetIndexKey(static_cast<int>(ItemType::Hair)), "Index_1");
}

}  // namespace
}  // namespace rewards_test
