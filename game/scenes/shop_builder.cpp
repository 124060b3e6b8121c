#include "game/scenes/shop_builder.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/level_manager.h"
#include "game/scenes/dancer_figure.h"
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
#include "game/shop/tab_button.h"
#include "game/shop/tab_group.h"
#include "game/shop/tab_manager.h"
#include "game/shop/wardrobe_catalogue.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using UiParts::Label;
using UiParts::Rect;

engine::Image& AddImage(GameObject& object, engine::Color color, bool takesPointer = true) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(takesPointer);
    return image;
}

engine::Button& MakeButton(const std::string& name, GameObject& parent, Vector2 position,
                           Vector2 size, const std::string& text, engine::Color color) {
    GameObject& object = Rect(name, parent, position, size);
    AddImage(object, color);
    auto& button = object.AddComponent<engine::Button>();
    if (!text.empty()) Label(name + "Label", object, {0, 0}, size, text, 52);
    return button;
}

// Hidden until shown, and grown from nothing when it is.
GameObject& HiddenAtZero(GameObject& object) {
    object.transform().SetLocalScale({0, 0, 0});
    object.SetActive(false);
    return object;
}

const engine::Color kPink{1, 0.45f, 0.7f, 1};
const engine::Color kGrey{0.6f, 0.6f, 0.6f, 1};
const engine::Color kPanel{0.15f, 0.1f, 0.2f, 0.92f};

void BuildGiftScreen(GameObject& panel, const WardrobeCatalogue& catalogue) {
    auto& gift = panel.AddComponent<GiftUnwrap>();
    GameObject& closed = Rect("BoxClosed", panel, {0, 200}, {360, 360});
    AddImage(closed, {0.9f, 0.3f, 0.5f, 1}, false).SetSprite("gift_box_closed");
    GameObject& opened = Rect("BoxOpened", panel, {0, 200}, {360, 360});
    AddImage(opened, {0.9f, 0.3f, 0.5f, 1}, false).SetSprite("gift_box_opened");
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
        // One unit across, so a scale of 500 is its display size.
        GameObject& shown = Rect("Gift" + std::to_string(n), panel, {0, 0}, {1, 1});
        AddImage(shown, engine::Color::white(), false)
            .SetSprite(catalogue.Item(item.type, item.id).normal);
        shown.SetActive(false);
        gift.gifts.push_back(&shown.transform());
    }
    GameObject& claimPanel = HiddenAtZero(Rect("GiftClaimPanel", panel, {0, -420}, {700, 200}));
    gift.interactablePanel = &claimPanel.transform();
    engine::Button& play =
        MakeButton("GiftClaimButton", claimPanel, {0, 0}, {560, 170}, "", {0.3f, 0.8f, 0.4f, 1});
    GameObject& icon = Rect("GiftVidIcon", play.gameObject(), {-190, 0}, {110, 110});
    gift.vidIcon = &AddImage(icon, engine::Color::white(), false);
    gift.vidIcon->SetSprite("video_icon");
    engine::Text& label =
        Label("GiftClaimText", play.gameObject(), {60, 0}, {380, 150}, "CLAIM", 60);
    gift.buttonText = label.GetComponent<engine::RectTransform>();
    gift.playButton = &play;
    engine::Button& lose =
        MakeButton("GiftLoseButton", panel, {0, -650}, {360, 110}, "No, thanks", {0, 0, 0, 0.3f});
    HiddenAtZero(lose.gameObject());
    gift.loseButton = &lose;
}

engine::Button& BuildStorePanel(GameObject& panel) {
    AddImage(Rect("IAPBackground", panel, {0, 0}, {900, 1100}), kPanel);
    auto& store = panel.AddComponent<IAPStore>();
    engine::Button& giftButton =
        MakeButton("DailyGiftButton", panel, {0, 100}, {600, 200}, "", engine::Color::white());
    store.giftButton = &giftButton;
    store.giftButtonText =
        &Label("DailyGiftText", giftButton.gameObject(), {0, 0}, {560, 180}, "CLAIM", 64);
    Label("DailyGiftTitle", panel, {0, 330}, {800, 120}, "FREE 500 COINS", 64);
    GameObject& popUp = HiddenAtZero(Rect("NotiPopUp", panel, {0, 0}, {860, 600}));
    AddImage(popUp, kPanel);
    Label("NotiQuestion", popUp, {0, 130}, {800, 200}, "Remind me when the next gift is ready?",
          52);
    store.notiPopUp = &popUp;
    store.yesNotiButton =
        &MakeButton("NotiYesButton", popUp, {-200, -150}, {300, 130}, "Yes", kPink);
    store.noNotiButton = &MakeButton("NotiNoButton", popUp, {200, -150}, {300, 130}, "No", kGrey);
    return giftButton;
}

void BuildGiftTutorial(LevelManager& director, GameObject& panel, engine::Button& giftButton) {
    auto& tutorial = panel.AddComponent<FreeGiftTutorial>();
    // Over the HUD coin button, which the director makes non-interactable meanwhile.
    engine::Button& store =
        MakeButton("DemoStoreButton", panel, {380, 860}, {280, 110}, "", {1, 1, 1, 0});
    engine::Ref<LevelManager> ref = &director;
    store.onClick.AddListener([ref] {
        if (ref) ref->OpenIAP();
    });
    tutorial.storeButton = &store;
    tutorial.freeGiftButton = &giftButton;
    GameObject& hand1 = Rect("HandSign1", panel, {380, 720}, {140, 140});
    AddImage(hand1, engine::Color::white(), false).SetSprite("hand");
    hand1.SetActive(false);
    GameObject& hand2 = Rect("HandSign2", panel, {0, -60}, {140, 140});
    AddImage(hand2, engine::Color::white(), false).SetSprite("hand");
    hand2.SetActive(false);
    tutorial.handSign1 = &hand1;
    tutorial.handSign2 = &hand2;
}

ItemPanel& BuildSlotPage(ItemType type, GameObject& page, const WardrobeCatalogue& catalogue) {
    const std::string slot = ItemTypeName(type);
    auto& panel = page.AddComponent<ItemPanel>();
    panel.itemType = type;
    auto& group = page.AddComponent<TabGroup>();
    const FigureCatalogueSize size = FigureCatalogue(type);
    const int pages = size.premium > 0 ? 2 : 1;
    int id = 0;
    for (int p = 0; p < pages; ++p) {
        const std::string pageName = slot + (p == 0 ? "Normal" : "Premium");
        GameObject& items = Rect(pageName + "Items", page, {0, 0}, {960, 700});
        AddImage(items, kPanel);
        engine::Button& tabButton =
            MakeButton(pageName + "Tab", items, {p == 0 ? -220.0f : 220.0f, 410}, {400, 110},
                       p == 0 ? "Normal" : "Premium", kGrey);
        // The page button carries the page picture; the Button only draws it.
        auto& tab = tabButton.gameObject().AddComponent<TabButton>();
        tab.normal = "page_tab";
        tab.selected = "page_tab_selected";
        group.tabButtons.push_back(&tab);
        const int count = p == 0 ? size.normal : size.premium;
        for (int i = 0; i < count; ++i, ++id) {
            const CatalogueItem data = catalogue.Item(type, id);
            const float x = -330.0f + 220.0f * static_cast<float>(i % 4);
            const float y = 200.0f - 240.0f * static_cast<float>(i / 4);
            GameObject& tile = Rect(slot + "Item" + std::to_string(id), items, {x, y}, {200, 200});
            auto& image = AddImage(tile, engine::Color::white());
            image.SetSprite(data.normal);
            GameObject& picture =
                Rect(slot + "Item" + std::to_string(id) + "Picture", tile, {0, 0}, {170, 170});
            AddImage(picture, engine::Color::white(), false).SetSprite(data.normal);
            auto& button = tile.AddComponent<ItemButton>();
            button.normal = data.normal;
            button.selected = data.selected;
            button.price = data.price;
            if (auto category = ItemCategoryFromName(data.category)) {
                button.category = *category;
            } else {
                engine::Log::Error(std::string("wardrobe catalogue \"") +
                                   WardrobeCatalogue::kResourcePath + "\": " + slot + " item " +
                                   std::to_string(id) + " has no category \"" + data.category +
                                   "\"; it is sold for coins");
            }
            if (button.category == ItemCategory::Ads_3) {
                GameObject& lock =
                    Rect(slot + "Item" + std::to_string(id) + "Lock", tile, {60, 60}, {70, 70});
                button.lockedImage = &AddImage(lock, engine::Color::white(), false);
                button.lockedImage->SetSprite("lock");
                button.adsCounter = &Label(slot + "Item" + std::to_string(id) + "Counter", tile,
                                           {0, -70}, {180, 60}, "0/3", 40);
            }
            panel.itemButtons.push_back(&button);
        }
    }
    const char* names[2] = {"BuyButton", "VideoButton"};
    for (int b = 0; b < 2; ++b) {
        engine::Button& button = MakeButton(
            slot + names[b], page, {b == 0 ? -240.0f : 240.0f, -460}, {420, 160}, "", kPink);
        ItemPanel::PanelButton& entry = panel.panelButtons[static_cast<std::size_t>(b)];
        entry.button = &button;
        entry.text = &Label(slot + names[b] + "Text", button.gameObject(), {30, 0}, {360, 150},
                            "UNLOCKED", 46);
        GameObject& icon =
            Rect(slot + names[b] + "VidIcon", button.gameObject(), {-160, 0}, {80, 80});
        entry.vidIcon = &AddImage(icon, engine::Color::white(), false);
        entry.vidIcon->SetSprite("video_icon");
        icon.SetActive(false);
        GameObject& hint = Rect(slot + names[b] + "MessageBox", page,
                                {b == 0 ? -240.0f : 240.0f, -580}, {420, 80});
        AddImage(hint, {0, 0, 0, 0.5f}, false);
        Label(slot + names[b] + "MessageText", hint, {0, 0}, {420, 80},
              b == 0 ? "Watch a video to unlock" : "Watch three videos to unlock", 34);
        hint.SetActive(false);
        entry.messageBox = &hint;
    }
    return panel;
}

ItemPanel* BuildShop(GameObject& shop, const WardrobeCatalogue& catalogue) {
    // The director shows the shop by activation alone.
    shop.transform().SetLocalScale({1, 1, 1});
    AddImage(Rect("ShopBackground", shop, {0, 0}, {1080, 1920}), kPanel);
    auto& tabs = shop.AddComponent<SelectTab>();
    tabs.normal = "slot_tab";
    tabs.selected = "slot_tab_selected";
    GameObject& row = Rect("ShopTabs", shop, {0, 620}, {1000, 150});
    row.AddComponent<TabManager>();
    ItemPanel* acce = nullptr;
    for (int slot = 0; slot < kItemTypeCount; ++slot) {
        const auto type = static_cast<ItemType>(slot);
        const std::string name = ItemTypeName(type);
        engine::Button& button =
            MakeButton(name + "Tab", row, {-400.0f + 200.0f * static_cast<float>(slot), 0},
                       {180, 130}, name, kGrey);
        GameObject& page = Rect(name + "Page", shop, {0, -120}, {1000, 1200});
        ItemPanel& panel = BuildSlotPage(type, page, catalogue);
        if (type == ItemType::Acce) acce = &panel;
        page.SetActive(false);
        tabs.tabWithButtons.push_back({&page, &button, slot});
    }
    tabs.backButton = &MakeButton("ShopBackButton", shop, {-380, 850}, {220, 110}, "Back", kGrey);
    tabs.earnButton =
        &MakeButton("ShopEarnButton", shop, {330, 850}, {320, 110}, "+200", {0.3f, 0.8f, 0.4f, 1});
    return acce;
}

void BuildPreview(LevelManager& director) {
    // Away from the track: the shop shows this figure on its own.
    GameObject& holder = engine::CreateGameObject("PreviewWindow");
    holder.transform().SetPosition({0, -500, 0});
    DancerFigureOptions options;
    options.name = "PreviewDancer";
    DancerFigure figure = BuildDancerFigure(&holder.transform(), options);
    auto& preview = holder.AddComponent<PreviewWindow>();
    preview.rig = &figure.elements->transform();
    preview.tutu = figure.tutu;
    director.previewWindow = &preview;
}

}  // namespace

void ShopBuilder::Build(LevelManager& director) {
    const WardrobeCatalogue& catalogue =
        engine::Resources::Load<WardrobeCatalogue>(WardrobeCatalogue::kResourcePath);
    if (!NotificationManager::Instance)
        engine::CreateGameObject("NotificationManager").AddComponent<NotificationManager>();
    BuildPreview(director);

    if (director.giftPanel) BuildGiftScreen(*director.giftPanel, catalogue);
    engine::Button* giftButton = nullptr;
    if (director.IAPPanel) giftButton = &BuildStorePanel(*director.IAPPanel);
    if (director.dailyGiftDemo && giftButton)
        BuildGiftTutorial(director, *director.dailyGiftDemo, *giftButton);
    ItemPanel* acce = nullptr;
    if (director.shopPanel) acce = BuildShop(*director.shopPanel, catalogue);

    if (director.FTUEPanel) {
        GameObject& panel = *director.FTUEPanel;
        AddImage(Rect("RatingBackground", panel, {0, 0}, {900, 700}), kPanel);
        Label("RatingQuestion", panel, {0, 150}, {820, 200}, "Enjoying Pirouette? Rate us!", 58);
        auto& ftue = panel.AddComponent<FTUE>();
        ftue.yesButton =
            &MakeButton("RatingYesButton", panel, {-200, -150}, {300, 130}, "Rate", kPink);
        ftue.noButton =
            &MakeButton("RatingNoButton", panel, {200, -150}, {300, 130}, "Later", kGrey);
    }
    if (director.coinPrompt) {
        GameObject& panel = *director.coinPrompt;
        AddImage(Rect("CoinPromptBackground", panel, {0, 0}, {900, 700}), kPanel);
        Label("CoinPromptText", panel, {0, 150}, {820, 200}, "Not enough coins!", 60);
        auto& prompt = panel.AddComponent<CoinPrompt>();
        prompt.storeButton =
            &MakeButton("CoinPromptStoreButton", panel, {-200, -150}, {300, 130}, "Store", kPink);
        prompt.gotButton =
            &MakeButton("CoinPromptGotButton", panel, {200, -150}, {300, 130}, "Got it", kGrey);
        prompt.shopPanel = director.shopPanel;
    }
    if (director.enoughCoinPrompt) {
        GameObject& panel = *director.enoughCoinPrompt;
        AddImage(Rect("EnoughCoinBackground", panel, {0, 0}, {900, 700}), kPanel);
        Label("EnoughCoinText", panel, {0, 150}, {820, 200}, "You can afford a new costume!", 56);
        auto& prompt = panel.AddComponent<EnoughCoinPrompt>();
        prompt.yesButton =
            &MakeButton("EnoughCoinYesButton", panel, {-200, -150}, {300, 130}, "Show me", kPink);
        prompt.noButton =
            &MakeButton("EnoughCoinNoButton", panel, {200, -150}, {300, 130}, "Later", kGrey);
        prompt.itemPanel = acce;
    }
}
