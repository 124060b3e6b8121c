#include "game/scenes/level_hud.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/scenes/ui_parts.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using UiParts::FullRect;
using UiParts::Label;
using UiParts::Picture;
using UiParts::Rect;

engine::Image& FilledBar(const std::string& name, GameObject& parent, Vector2 position,
                         Vector2 size, engine::FillMethod method, std::string_view color) {
    GameObject& back = Rect(name + "Back", parent, position, size);
    Picture(back, "bar", "barBack", false);
    GameObject& bar = FullRect(name, back);
    auto& image = Picture(bar, "bar", color, false);
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(method);
    image.SetFillOrigin(0);
    image.SetFillAmount(0);
    return image;
}

enum class Backdrop { Dim, None };

// A screen the director shows later: a named panel, hidden at scale 0 until the director
// shows it (most are grown by a scale tween when shown). Its backdrop dims the game and
// takes the pointer, so nothing under the screen is pressed through it.
GameObject& Placeholder(const std::string& name, GameObject& canvas, bool scaledDown = true,
                        Backdrop backdrop = Backdrop::Dim) {
    GameObject& panel = FullRect(name, canvas);
    if (backdrop == Backdrop::Dim) Picture(panel, "", "dim", true);
    if (scaledDown) panel.transform().SetLocalScale({0, 0, 0});
    panel.SetActive(false);
    return panel;
}

}  // namespace

GameObject& LevelHud::Build(LevelManager& director, engine::Transform& camera) {
    GameObject& canvas = UiParts::Canvas("Canvas");

    // The start screen; ScreensBuilder adds its buttons and the touch area that starts the run.
    GameObject& start = FullRect("StartPanel", canvas);
    Picture(start, "", "#00000000", true);
    UiParts::PinToBottom(
        Label("StartHint", start, {0, -500}, {900, 120}, "Tap to start", 70).gameObject());

    // The top corners keep the middle of the view clear for the track ahead.
    GameObject& hud = FullRect("Hud", canvas);
    GameObject& levelPill = UiParts::PinToTop(Rect("LevelPill", hud, {-370, 860}, {280, 110}));
    Picture(levelPill, "pill", "barBack", false);
    // A bonus level has no number (the director leaves it empty): the pill names it instead.
    if (GameManager::Instance && GameManager::Instance->isPlayingBonus)
        Label("LevelCaption", levelPill, {0, 0}, {260, 110}, "<sprite name=\"star\"> BONUS", 40);
    else
        Label("LevelCaption", levelPill, {-50, 0}, {160, 110}, "LEVEL", 34);
    director.levelText = &Label("LevelText", levelPill, {80, 0}, {110, 110}, "1", 60);
    engine::Button& coinButton =
        UiParts::MakeButton("CoinButton", hud, {370, 860}, {280, 110}, "", "barBack", 56, "pill");
    UiParts::PinToTop(coinButton.gameObject());
    director.coinButton = &coinButton;
    UiParts::Icon("CoinIcon", coinButton.gameObject(), {-90, 0}, 76, "coin", "#FFFFFF");
    director.coinText = &Label("CoinText", coinButton.gameObject(), {30, 0}, {190, 110}, "0", 56);
    director.ProgressBar = &FilledBar("ProgressBar", hud, {0, 760}, {560, 30},
                                      engine::FillMethod::Horizontal, "progress");
    UiParts::PinToTop(director.ProgressBar->transform().parent()->gameObject());

    GameObject& sideBar = Rect("SideBar", hud, {440, 0}, {70, 640});
    director.sideBarFiller = &FilledBar("SideBarFiller", sideBar, {0, 0}, {70, 640},
                                        engine::FillMethod::Vertical, "sideBar");
    // The meter fills with taps; nothing else on the screen says so. On dark backs, as the
    // track and sky behind them are pale.
    GameObject& hint = Rect("SideBarHint", sideBar, {-30, 385}, {190, 90});
    Picture(hint, "pill", "notice", false);
    Label("SideBarHintText", hint, {0, 0}, {190, 90}, "TAP!", 56);
    GameObject& hand = Rect("SideBarHand", sideBar, {-130, -230}, {130, 130});
    Picture(hand, "circle", "notice", false);
    UiParts::Icon("SideBarHandIcon", hand, {0, 0}, 96, "hand", "#FFFFFF");
    sideBar.SetActive(false);
    director.sideBar = &sideBar;

    // Picked-up coins fly to this point in front of the camera, where the counter shows.
    GameObject& coinTarget = engine::CreateGameObject("CoinTarget", &camera);
    coinTarget.transform().SetLocalPosition({1.6f, 3.0f, 6.0f});
    director.coinTarget = &coinTarget.transform();

    GameObject& success = Placeholder("SuccessPanel", canvas);
    director.humanBar = &FilledBar("HumanBar", success, {0, 300}, {640, 50},
                                   engine::FillMethod::Horizontal, "humanBar");
    director.unlockText = &Label("UnlockText", success, {0, 380}, {640, 90}, "", 56);
    director.successPanel = &success;

    GameObject& fail = Placeholder("FailPanel", canvas);
    director.failPanel = &fail;

    director.bonusPanel = &Placeholder("BonusPanel", canvas);
    director.giftPanel = &Placeholder("GiftPanel", canvas);
    director.FTUEPanel = &Placeholder("FTUEPanel", canvas);
    director.IAPPanel = &Placeholder("IAPPanel", canvas, false);
    // The tutorial only points: the game under it stays bright and pressable.
    director.dailyGiftDemo = &Placeholder("DailyGiftDemo", canvas, false, Backdrop::None);
    director.enoughCoinPrompt = &Placeholder("EnoughCoinPrompt", canvas);
    // The shop covers what the start screen left open (the tutorial's hands, the affordable-
    // costume prompt); they show again when it closes. Only its own notice lies over it.
    director.shopPanel = &Placeholder("ShopPanel", canvas);
    director.coinPrompt = &Placeholder("CoinPrompt", canvas);

    GameObject& adsText = Rect("AdsText", canvas, {0, 0}, {900, 140});
    Picture(adsText, "notice", "notice", false);
    Label("AdsTextLabel", adsText, {0, 0}, {900, 140}, "No video available", 56);
    adsText.SetActive(false);
    director.adsText = &adsText;
    return canvas;
}
