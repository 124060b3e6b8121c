#include "game/scenes/shop_builder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/run/rotate.h"
#include "game/scenes/dancer_figure.h"
#include "game/scenes/item_pictures.h"
#include "game/scenes/text_mirror.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/coin_prompt.h"
#include "game/screens/enough_coin_prompt.h"
#include "game/screens/free_gift_tutorial.h"
#include "game/screens/ftue.h"
#include "game/screens/gift_unwrap.h"
#include "game/screens/iap_store.h"
#include "game/screens/notification_manager.h"
#include "game/shop/item_button.h"
#include "game/shop/item_panel.h"
#include "game/shop/preview_window.h"
#include "game/shop/select_tab.h"
#include "game/shop/shop_manager.h"
#include "game/shop/tab_button.h"
#include "game/shop/tab_group.h"
#include "game/shop/tab_manager.h"
#include "game/shop/wardrobe_catalogue.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using UiParts::Icon;
using UiParts::Label;
using UiParts::MakeButton;
using UiParts::Picture;
using UiParts::Rect;

// Hidden until shown, and grown from nothing when it is.
GameObject& HiddenAtZero(GameObject& object) {
    // Returns its argument, so a widget can be created and hidden in one expression.
    UiParts::StartHidden(object, true);
    return object;
}

// The shop's figure, on a stage of its own away from the track; pictures draw her.
struct Preview {
    // BuildShop leaves out the live picture when this is null. It points to a world object, so
    // copies of Preview share the same stage.
    GameObject* stage = nullptr;
    DancerFigure figure;
};

void BuildGiftScreen(GameObject& panel, const WardrobeCatalogue& catalogue,
                     const Preview& preview) {
    // Over the success screen: its own backdrop hides the buttons beneath.
    if (auto* backdrop = panel.GetComponent<engine::Image>())
        backdrop->SetColor(UiParts::Palette("dimStrong"));
    auto& gift = panel.AddComponent<GiftUnwrap>();
    GameObject& rays = Rect("GiftRays", panel, {0, 200}, {1100, 1100});
    Picture(rays, "rays", "rays", false);
    Label("GiftTitle", panel, {0, 700}, {900, 140}, "A GIFT FOR YOU!", 72);
    GameObject& closed = Rect("BoxClosed", panel, {0, 200}, {440, 440});
    Picture(closed, "gift_box_closed", "#FFFFFF", false);
    GameObject& opened = Rect("BoxOpened", panel, {0, 200}, {440, 440});
    Picture(opened, "gift_box_opened", "#FFFFFF", false);
    opened.SetActive(false);
    gift.boxClosed = &closed;
    gift.boxOpened = &opened;
    for (std::size_t n = 0; n < catalogue.gifts.size(); ++n) {
        const CatalogueGift& entry = catalogue.gifts[n];
        GiftItem item;
        if (auto type = ItemTypeFromName(entry.type)) {
            item = {*type, entry.id};
        } else {
            engine::Log::Error(std::string("wardrobe catalogue \"") +
                               WardrobeCatalogue::kResourcePath + "\": gift " + std::to_string(n) +
                               " names no wardrobe slot \"" + entry.type +
                               "\"; it gives skin tone 0");
        }
        gift.giftItems.push_back(item);
        // One unit across, so a scale of 500 is its display size. It shows the item on a card
        // as the shop's tiles do, so the picture's edge is the card's; the card and picture
        // are laid out at their shown size and scaled back, so the card's corners stay round.
        GameObject& shown = Rect("Gift" + std::to_string(n), panel, {0, 0}, {1, 1});
        constexpr float kShown = 500;
        GameObject& card =
            Rect("Gift" + std::to_string(n) + "Card", shown, {0, 0}, {kShown, kShown});
        card.transform().SetLocalScale({1 / kShown, 1 / kShown, 1});
        Picture(card, "tile", "#FFFFFF", false);
        GameObject& picture =
            Rect("Gift" + std::to_string(n) + "Picture", shown, {0, 0}, {kShown - 40, kShown - 40});
        picture.transform().SetLocalScale({1 / kShown, 1 / kShown, 1});
        Picture(picture, "", "#FFFFFF", false);
        ItemPictures::Add(picture, item.type, item.id, preview.figure);
        shown.SetActive(false);
        gift.gifts.push_back(&shown.transform());
    }
    GameObject& claimPanel = HiddenAtZero(Rect("GiftClaimPanel", panel, {0, -420}, {700, 200}));
    gift.interactablePanel = &claimPanel.transform();
    engine::Button& play =
        MakeButton("GiftClaimButton", claimPanel, {0, 0}, {560, 170}, "", "claim");
    gift.vidIcon = &Icon("GiftVidIcon", play.gameObject(), {-190, 0}, 100, "video_icon");
    engine::Text& label =
        Label("GiftClaimText", play.gameObject(), {60, 0}, {380, 150}, "CLAIM", 60);
    gift.buttonText = label.GetComponent<engine::RectTransform>();
    gift.playButton = &play;
    engine::Button& lose =
        MakeButton("GiftLoseButton", panel, {0, -650}, {360, 110}, "No, thanks", "buttonQuiet", 46);
    HiddenAtZero(lose.gameObject());
    gift.loseButton = &lose;
}

// A prompt's two answers side by side, named {prefix}YesButton and {prefix}NoButton.
std::pair<engine::Button&, engine::Button&> Answers(const std::string& prefix, GameObject& panel,
                                                    float y, const std::string& yes,
                                                    const std::string& no) {
    engine::Button& first = MakeButton(prefix + "YesButton", panel, {-200, y}, {340, 130}, yes);
    engine::Button& second =
        MakeButton(prefix + "NoButton", panel, {200, y}, {340, 130}, no, "buttonQuiet");
    return {first, second};
}

engine::Button& BuildStorePanel(GameObject& panel, bool firstLevel) {
    // Under whatever the start screen already put on the panel (its close button).
    UiParts::Panel("IAPBackground", panel, {0, 0}, {900, 1000}).transform().SetAsFirstSibling();
    auto& store = panel.AddComponent<IAPStore>();
    // Dark enough to read on the white ready button and on the dark waiting one.
    store.greenColor = UiParts::Palette("greenText");
    store.orangeColor = UiParts::Palette("orange");
    Icon("DailyGiftIcon", panel, {0, 300}, 200, "gift_icon", "gold");
    Label("DailyGiftTitle", panel, {0, 130}, {800, 120}, "FREE 500 COINS", 64);
    engine::Button& giftButton = MakeButton("DailyGiftButton", panel, {0, -100}, {600, 200}, "",
                                            "#FFFFFF", 56, store.grayImage);
    store.giftButton = &giftButton;
    store.giftButtonText =
        &Label("DailyGiftText", giftButton.gameObject(), {0, 0}, {560, 180}, "CLAIM", 64);
    // On the first level the gift stays grey whatever its time: say why it takes no tap.
    if (firstLevel)
        Label("DailyGiftFirstLevelNote", panel, {0, -270}, {800, 80}, "Claim it from level 2 on",
              42);
    // The question covers the whole store, its close button included, until it is answered.
    GameObject& popUp = HiddenAtZero(UiParts::Panel("NotiPopUp", panel, {0, 0}, {900, 1000}));
    Icon("NotiBell", popUp, {0, 250}, 200, "bell_icon", "gold");
    Label("NotiQuestion", popUp, {0, 40}, {780, 200}, "Remind me when the next gift is ready?", 54);
    store.notiPopUp = &popUp;
    auto [yes, no] = Answers("Noti", popUp, -220, "Yes", "No");
    store.yesNotiButton = &yes;
    store.noNotiButton = &no;
    return giftButton;
}

// A white hand with a soft dark copy behind it, so it shows on the pale sky as on a panel.
GameObject& PointingHand(const std::string& name, GameObject& parent, Vector2 at, float side) {
    GameObject& hand = Rect(name, parent, at, {side, side});
    Icon(name + "Shadow", hand, {side * 0.04f, -side * 0.04f}, side * 1.06f, "hand", "notice");
    Icon(name + "Icon", hand, {0, 0}, side, "hand", "#FFFFFF");
    return hand;
}

void BuildGiftTutorial(LevelManager& director, GameObject& panel, engine::Button& giftButton) {
    auto& tutorial = panel.AddComponent<FreeGiftTutorial>();
    // Over the HUD coin button, which the director makes non-interactable meanwhile.
    engine::Button& store =
        MakeButton("DemoStoreButton", panel, {370, 860}, {280, 110}, "", "#FFFFFF00", 56, "");
    UiParts::PinToTop(store.gameObject());
    engine::Ref<LevelManager> ref = &director;
    store.onClick.AddListener([ref] {
        if (ref) ref->OpenIAP();
    });
    tutorial.storeButton = &store;
    tutorial.freeGiftButton = &giftButton;
    // Each hand points up at its button from just below it.
    GameObject& hand1 = UiParts::PinToTop(PointingHand("HandSign1", panel, {380, 735}, 140));
    hand1.SetActive(false);
    GameObject& hand2 = PointingHand("HandSign2", panel, {60, -250}, 160);
    hand2.SetActive(false);
    tutorial.handSign1 = &hand1;
    tutorial.handSign2 = &hand2;
}

void BuildTile(ItemPanel& panel, ItemType type, int id, GameObject& items, Vector2 at, float side,
               const WardrobeCatalogue& catalogue, const Preview& preview) {
    const std::string name = ItemTypeName(type) + "Item" + std::to_string(id);
    const CatalogueItem data = catalogue.Item(type, id);
    GameObject& tile = Rect(name, items, at, {side, side});
    Picture(tile, data.normal, "#FFFFFF", true);
    // The item's own picture lies on the frame; badges sit in its corners.
    GameObject& picture = Rect(name + "Picture", tile, {0, 0}, {side - 24, side - 24});
    const float corner = side * 0.5f - 34;
    Picture(picture, "", "#FFFFFF", false);
    ItemPictures::Add(picture, type, id, preview.figure);
    auto& button = tile.AddComponent<ItemButton>();
    button.normal = data.normal;
    button.selected = data.selected;
    button.price = data.price;
    if (auto category = ItemCategoryFromName(data.category)) {
        button.category = *category;
    } else {
        engine::Log::Error(std::string("wardrobe catalogue \"") + WardrobeCatalogue::kResourcePath +
                           "\": " + ItemTypeName(type) + " item " + std::to_string(id) +
                           " has no category \"" + data.category + "\"; it is sold for coins");
    }
    // The video badge says what the item costs: none on one owned already (a gift gives some).
    const bool owned = engine::PlayerPrefs::GetInt(ShopManager::GetItemKey(type, id), 0) > 2;
    if (button.category == ItemCategory::Ads_1 && !owned) {
        GameObject& badge = Rect(name + "VideoBadge", tile, {corner, corner}, {64, 64});
        Picture(badge, "circle", "notice", false);
        Icon(name + "VideoIcon", badge, {0, 0}, 40, "video_icon");
    }
    if (button.category == ItemCategory::Ads_3) {
        // The lock and the video count go together: an owned item shows neither (its count
        // would stay at the last one written, or at 0/3 when it was owned before).
        GameObject& lock = UiParts::FullRect(name + "Lock", tile);
        button.lockedImage = &Picture(lock, "", "#00000000", false);
        GameObject& badge = Rect(name + "LockBadge", lock, {corner, corner}, {64, 64});
        Picture(badge, "circle", "notice", false);
        Icon(name + "LockIcon", badge, {0, 0}, 42, "lock");
        GameObject& counter = Rect(name + "CounterBack", lock, {0, -corner - 4}, {120, 52});
        Picture(counter, "pill", "notice", false);
        button.adsCounter = &Label(name + "Counter", counter, {0, 0}, {120, 52}, "0/3", 36);
    }
    panel.itemButtons.push_back(&button);
}

ItemPanel& BuildSlotPage(ItemType type, GameObject& page, const WardrobeCatalogue& catalogue,
                         const Preview& preview) {
    const std::string slot = ItemTypeName(type);
    auto& panel = page.AddComponent<ItemPanel>();
    panel.itemType = type;
    auto& group = page.AddComponent<TabGroup>();
    const FigureCatalogueSize size = FigureCatalogue(type);
    const int pages = size.premium > 0 ? 2 : 1;
    int id = 0;
    for (int p = 0; p < pages; ++p) {
        const std::string pageName = slot + (p == 0 ? "Normal" : "Premium");
        // Opaque, so the page beneath it does not show through.
        GameObject& items = Rect(pageName + "Items", page, {0, 100}, {960, 420});
        Picture(items, "panel", "shopPanel", true);
        if (pages > 1) {
            // The page button is the TabButton alone: it takes the click and carries the
            // page pictures.
            GameObject& tabObject =
                Rect(pageName + "Tab", items, {p == 0 ? -200.0f : 200.0f, 270}, {360, 96});
            Picture(tabObject, "page_tab", "#FFFFFF", true);
            Label(pageName + "TabLabel", tabObject, {0, 0}, {360, 96},
                  p == 0 ? "Normal" : "<sprite name=\"star\"> Premium", 44);
            auto& tab = tabObject.AddComponent<TabButton>();
            tab.normal = "page_tab";
            tab.selected = "page_tab_selected";
            group.tabButtons.push_back(&tab);
        }
        const int count = p == 0 ? size.normal : size.premium;
        // One row, centred; five tiles narrow to fit.
        const float step = count > 4 ? 184.0f : 220.0f;
        for (int i = 0; i < count; ++i, ++id) {
            const float x = step * (static_cast<float>(i) - (count - 1) * 0.5f);
            BuildTile(panel, type, id, items, {x, 0}, step - 20, catalogue, preview);
        }
    }
    const char* names[2] = {"BuyButton", "VideoButton"};
    for (int b = 0; b < 2; ++b) {
        const float x = b == 0 ? -240.0f : 240.0f;
        engine::Button& button =
            MakeButton(slot + names[b], page, {x, -250}, {420, 150}, "", "button");
        ItemPanel::PanelButton& entry = panel.panelButtons[static_cast<std::size_t>(b)];
        entry.button = &button;
        entry.text = &Label(slot + names[b] + "Text", button.gameObject(), {0, 0}, {400, 150},
                            "UNLOCKED", 44);
        // The icon fills the label's second line: alone under "UNLOCK" on the buy button,
        // in the spaces before the count on the video button.
        GameObject& icon = Icon(slot + names[b] + "VidIcon", button.gameObject(),
                                {b == 0 ? 0.0f : -34.0f, -27}, 46, "video_icon")
                               .gameObject();
        icon.SetActive(false);
        entry.vidIcon = icon.GetComponent<engine::Image>();
        GameObject& hint = Rect(slot + names[b] + "MessageBox", page, {x, -380}, {480, 70});
        Picture(hint, "pill", "hint", false);
        Label(slot + names[b] + "MessageText", hint, {0, 0}, {460, 80},
              b == 0 ? "Watch a video to unlock" : "Watch three videos to unlock", 29);
        hint.SetActive(false);
        entry.messageBox = &hint;
        // Every tone is owned and the panel never uses these buttons there: two dimmed
        // "UNLOCKED" buttons would only puzzle.
        if (type == ItemType::Tone) button.gameObject().SetActive(false);
    }
    if (type == ItemType::Tone)
        Label("ToneNote", page, {0, -250}, {900, 120}, "Tap a skin tone to wear it", 50);
    return panel;
}

ItemPanel* BuildShop(GameObject& shop, engine::Text* coinText, const WardrobeCatalogue& catalogue,
                     const Preview& preview) {
    // The director shows the shop by activation alone.
    shop.transform().SetLocalScale({1, 1, 1});
    // Edge to edge on any window shape, so nothing beneath shows beside it.
    Picture(UiParts::FullRect("ShopBackground", shop), "", "shopBack", true);
    auto& tabs = shop.AddComponent<SelectTab>();
    tabs.normal = "slot_tab";
    tabs.selected = "slot_tab_selected";

    // The preview window: the figure drawn live, dressed in what the player looks at.
    GameObject& window = Rect("PreviewWindowFrame", shop, {0, 520}, {640, 560});
    Picture(window, "preview_window", "#FFFFFF", false);
    if (preview.stage) {
        GameObject& live = Rect("PreviewPicture", window, {0, 0}, {620, 540});
        Picture(live, "", "#FFFFFF", false);
        ItemPictures::AddLivePreview(live, *preview.stage);
    }

    GameObject& row = Rect("ShopTabs", shop, {0, 160}, {1000, 130});
    row.AddComponent<TabManager>();
    ItemPanel* acce = nullptr;
    // The words of the start screen's shop buttons, so a tab reads as the button that opened it.
    const char* labels[kItemTypeCount] = {"Skin", "Hair", "Dress", "Tutu", "Extras"};
    for (int slot = 0; slot < kItemTypeCount; ++slot) {
        const auto type = static_cast<ItemType>(slot);
        const std::string name = ItemTypeName(type);
        engine::Button& button =
            MakeButton(name + "Tab", row, {-400.0f + 200.0f * static_cast<float>(slot), 0},
                       {184, 120}, labels[slot], "#FFFFFF", 44, "slot_tab");
        GameObject& page = Rect(name + "Page", shop, {0, -330}, {1000, 1000});
        ItemPanel& panel = BuildSlotPage(type, page, catalogue, preview);
        if (type == ItemType::Acce) acce = &panel;
        page.SetActive(false);
        tabs.tabWithButtons.push_back({&page, &button, slot});
    }
    tabs.backButton =
        &MakeButton("ShopBackButton", shop, {-420, 850}, {160, 120}, "", "buttonQuiet");
    Icon("ShopBackIcon", tabs.backButton->gameObject(), {0, 0}, 80, "back_icon");
    // The shop covers the HUD's balance, and prices mean little without it.
    GameObject& balance = Rect("ShopCoins", shop, {-90, 850}, {300, 110});
    Picture(balance, "pill", "barBack", false);
    Icon("ShopCoinsIcon", balance, {-90, 0}, 76, "coin", "#FFFFFF");
    Label("ShopCoinsText", balance, {30, 0}, {190, 110}, "0", 56)
        .gameObject()
        .AddComponent<TextMirror>()
        .source = coinText;
    tabs.earnButton = &MakeButton("ShopEarnButton", shop, {330, 850}, {340, 120},
                                  "<sprite name=\"video_icon\"> +200 <sprite=0>", "claim", 50);
    return acce;
}

Preview BuildPreview(LevelManager& director) {
    // Away from the track; only the shop's pictures show this figure.
    GameObject& stage = engine::CreateGameObject("PreviewWindow");
    // Far below the origin, so the figure is out of the way of what happens on the track.
    stage.transform().SetPosition({0, -500, 0});
    DancerFigureOptions options;
    options.name = "PreviewDancer";
    // A middle size, so the whole figure fits the window.
    options.tutuScale = 0.45f;
    // The figure is parented to the stage, so moving the stage moves her with it.
    Preview preview{&stage, BuildDancerFigure(&stage.transform(), options)};
    // She turns slowly in the window.
    if (preview.figure.character)
        preview.figure.character->AddComponent<Rotate>().speed = {0, 30, 0};
    auto& window = stage.AddComponent<PreviewWindow>();
    window.rig = &preview.figure.elements->transform();
    window.tutu = preview.figure.tutu;
    // Set while the shop is still being built, so the director has the preview window even in a
    // level without a shop panel.
    director.previewWindow = &window;
    return preview;
}

}  // namespace

void ShopBuilder::Build(LevelManager& director) {
    const WardrobeCatalogue& catalogue =
        engine::Resources::Load<WardrobeCatalogue>(WardrobeCatalogue::kResourcePath);
    if (!NotificationManager::Instance)
        engine::CreateGameObject("NotificationManager").AddComponent<NotificationManager>();
    const Preview preview = BuildPreview(director);

    if (director.giftPanel) BuildGiftScreen(*director.giftPanel, catalogue, preview);
    engine::Button* giftButton = nullptr;
    // The director's own level number is set only when it starts, after this.
    const bool firstLevel = !GameManager::Instance || GameManager::Instance->currentLevel <= 0;
    if (director.IAPPanel) giftButton = &BuildStorePanel(*director.IAPPanel, firstLevel);
    if (director.dailyGiftDemo && giftButton)
        BuildGiftTutorial(director, *director.dailyGiftDemo, *giftButton);
    ItemPanel* acce = nullptr;
    if (director.shopPanel)
        acce = BuildShop(*director.shopPanel, director.coinText.get(), catalogue, preview);

    if (director.FTUEPanel) {
        GameObject& panel = *director.FTUEPanel;
        UiParts::Panel("RatingBackground", panel, {0, 0}, {900, 700});
        for (int i = 0; i < 5; ++i)
            Icon("RatingStar" + std::to_string(i), panel,
                 {-240.0f + 120.0f * static_cast<float>(i), 210}, 100, "star", "gold");
        Label("RatingQuestion", panel, {0, 40}, {820, 200}, "Enjoying Pirouette?\nRate us!", 58);
        auto& ftue = panel.AddComponent<FTUE>();
        auto [yes, no] = Answers("Rating", panel, -180, "Rate", "Later");
        ftue.yesButton = &yes;
        ftue.noButton = &no;
    }
    if (director.coinPrompt) {
        GameObject& panel = *director.coinPrompt;
        UiParts::Panel("CoinPromptBackground", panel, {0, 0}, {900, 700});
        Icon("CoinPromptCoin", panel, {0, 200}, 130, "coin", "#FFFFFF");
        Label("CoinPromptText", panel, {0, 40}, {820, 160}, "Not enough coins!", 60);
        auto& prompt = panel.AddComponent<CoinPrompt>();
        // The store is where coins come from; the quiet answer only closes.
        prompt.storeButton = &MakeButton("CoinPromptStoreButton", panel, {-200, -180}, {340, 130},
                                         "<sprite name=\"store_icon\"> Store");
        prompt.gotButton = &MakeButton("CoinPromptGotButton", panel, {200, -180}, {340, 130},
                                       "Got it", "buttonQuiet");
        prompt.shopPanel = director.shopPanel;
    }
    if (director.enoughCoinPrompt) {
        GameObject& panel = *director.enoughCoinPrompt;
        UiParts::Panel("EnoughCoinBackground", panel, {0, 0}, {900, 700});
        Icon("EnoughCoinStar", panel, {0, 200}, 130, "star", "gold");
        Label("EnoughCoinText", panel, {0, 40}, {820, 200}, "You can afford a new costume!", 56);
        auto& prompt = panel.AddComponent<EnoughCoinPrompt>();
        auto [yes, no] = Answers("EnoughCoin", panel, -180, "Show me", "Later");
        prompt.yesButton = &yes;
        prompt.noButton = &no;
        prompt.itemPanel = acce;
    }
}
