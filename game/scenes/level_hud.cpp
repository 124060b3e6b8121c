#include "game/scenes/level_hud.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/game_manager.h"
#include "game/run/level_manager.h"
#include "game/scenes/stand_in_screens.h"
#include "game/scenes/ui_parts.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using UiParts::FullRect;
using UiParts::Label;
using UiParts::Rect;

engine::Image& AddImage(GameObject& object, engine::Color color) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& FilledBar(const std::string& name, GameObject& parent, Vector2 position,
                         Vector2 size, engine::FillMethod method, engine::Color color) {
    GameObject& back = Rect(name + "Back", parent, position, size);
    AddImage(back, {0, 0, 0, 0.35f}).SetRaycastTarget(false);
    GameObject& bar = FullRect(name, back);
    auto& image = AddImage(bar, color);
    image.SetRaycastTarget(false);
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(method);
    image.SetFillOrigin(0);
    image.SetFillAmount(0);
    return image;
}

engine::Button& StandInButton(const std::string& name, GameObject& panel, Vector2 position,
                              std::string text, void (*action)()) {
    GameObject& object = Rect(name, panel, position, {520, 150});
    AddImage(object, {1, 0.45f, 0.7f, 1});
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(action);
    Label(name + "Label", object, {0, 0}, {520, 150}, std::move(text), 60);
    return button;
}

// A screen that is not built yet: a named panel, hidden at scale 0 until the director
// shows it (most are grown by a scale tween when shown).
GameObject& Placeholder(const std::string& name, GameObject& canvas, bool scaledDown = true) {
    GameObject& panel = FullRect(name, canvas);
    // Only its own buttons take the pointer: a placeholder never blocks the screen under it.
    AddImage(panel, {0, 0, 0, 0.5f}).SetRaycastTarget(false);
    if (scaledDown) panel.transform().SetLocalScale({0, 0, 0});
    panel.SetActive(false);
    return panel;
}

}  // namespace

GameObject& LevelHud::Build(LevelManager& director, engine::Transform& camera) {
    GameObject& canvas = engine::CreateGameObject("Canvas");
    canvas.AddComponent<engine::Canvas>();

    // The start screen: a touch anywhere starts the run.
    GameObject& start = FullRect("StartPanel", canvas);
    AddImage(start, {0, 0, 0, 0});
    start.AddComponent<StandInStart>();
    Label("StartHint", start, {0, -500}, {900, 120}, "Tap to start", 70);

    GameObject& hud = FullRect("Hud", canvas);
    director.levelText = &Label("LevelText", hud, {0, 860}, {400, 110}, "1", 80);
    GameObject& coinButton = Rect("CoinButton", hud, {380, 860}, {280, 110});
    AddImage(coinButton, {0, 0, 0, 0.35f});
    director.coinButton = &coinButton.AddComponent<engine::Button>();
    director.coinText = &Label("CoinText", coinButton, {20, 0}, {240, 110}, "0", 64);
    director.ProgressBar = &FilledBar("ProgressBar", hud, {0, 770}, {640, 36},
                                      engine::FillMethod::Horizontal, {1, 0.4f, 0.7f, 1});

    GameObject& sideBar = Rect("SideBar", hud, {440, 0}, {70, 640});
    AddImage(sideBar, {0, 0, 0, 0}).SetRaycastTarget(false);
    director.sideBarFiller = &FilledBar("SideBarFiller", sideBar, {0, 0}, {70, 640},
                                        engine::FillMethod::Vertical, {1, 0.8f, 0.2f, 1});
    sideBar.SetActive(false);
    director.sideBar = &sideBar;

    // Picked-up coins fly to this point in front of the camera, where the counter shows.
    GameObject& coinTarget = engine::CreateGameObject("CoinTarget", &camera);
    coinTarget.transform().SetLocalPosition({1.6f, 3.0f, 6.0f});
    director.coinTarget = &coinTarget.transform();

    GameObject& success = Placeholder("SuccessPanel", canvas);
    StandInButton("NextButton", success, {0, -500}, "Next", &StandInScreens::Next);
    director.humanBar = &FilledBar("HumanBar", success, {0, 300}, {640, 50},
                                   engine::FillMethod::Horizontal, {0.5f, 0.9f, 0.5f, 1});
    director.unlockText = &Label("UnlockText", success, {0, 380}, {640, 90}, "", 56);
    director.successPanel = &success;

    GameObject& fail = Placeholder("FailPanel", canvas);
    StandInButton("ReviveButton", fail, {0, -200}, "Revive", &StandInScreens::Revive);
    StandInButton("RestartButton", fail, {0, -450}, "Restart", &StandInScreens::Restart);
    director.failPanel = &fail;

    director.bonusPanel = &Placeholder("BonusPanel", canvas);
    director.giftPanel = &Placeholder("GiftPanel", canvas);
    director.FTUEPanel = &Placeholder("FTUEPanel", canvas);
    director.shopPanel = &Placeholder("ShopPanel", canvas);
    director.IAPPanel = &Placeholder("IAPPanel", canvas, false);
    director.coinPrompt = &Placeholder("CoinPrompt", canvas);
    director.enoughCoinPrompt = &Placeholder("EnoughCoinPrompt", canvas);
    director.dailyGiftDemo = &Placeholder("DailyGiftDemo", canvas, false);

    GameObject& adsText = Rect("AdsText", canvas, {0, 0}, {900, 140});
    AddImage(adsText, {0, 0, 0, 0.6f}).SetRaycastTarget(false);
    Label("AdsTextLabel", adsText, {0, 0}, {900, 140}, "No video available", 56);
    adsText.SetActive(false);
    director.adsText = &adsText;
    return canvas;
}
