#include "game/scenes/screens_builder.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/level_manager.h"
#include "game/scenes/stand_in_screens.h"
#include "game/scenes/ui_parts.h"
#include "game/screens/bonus_level.h"
#include "game/screens/fail.h"
#include "game/screens/level_start.h"
#include "game/screens/sound_switches.h"
#include "game/screens/start_button.h"
#include "game/screens/success.h"

using engine::GameObject;
using engine::Vector2;

namespace {

using UiParts::FullRect;
using UiParts::Label;
using UiParts::Rect;

const engine::Color kButtonColor{1, 0.45f, 0.7f, 1};
const engine::Color kQuietButtonColor{0.35f, 0.35f, 0.45f, 1};

engine::Image& Picture(GameObject& object, engine::Color color, bool takesPointer = false) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(takesPointer);
    return image;
}

engine::Button& MakeButton(const std::string& name, GameObject& parent, Vector2 position,
                           Vector2 size, engine::Color color) {
    GameObject& object = Rect(name, parent, position, size);
    Picture(object, color, true);
    return object.AddComponent<engine::Button>();
}

// A button with a centred label.
engine::Button& LabelledButton(const std::string& name, GameObject& parent, Vector2 position,
                               Vector2 size, std::string text, engine::Color color = kButtonColor) {
    engine::Button& button = MakeButton(name, parent, position, size, color);
    Label(name + "Label", button.gameObject(), {0, 0}, size, std::move(text), 56);
    return button;
}

// Hidden until a screen shows it; at scale 0 when the screen grows it on showing.
void StartHidden(GameObject& object, bool scaledDown) {
    if (scaledDown) object.transform().SetLocalScale({0, 0, 0});
    object.SetActive(false);
}

// The stand-in screens' pieces give way to the real screens.
void RemoveChild(GameObject& panel, const std::string& name) {
    if (engine::Transform* child = panel.transform().Find(name))
        engine::World::Current().DestroyImmediate(child->gameObject());
}

// The sound and music switches at the foot of the settings panel, and their opener on the
// start screen.
void BuildSoundSwitches(GameObject& start, GameObject& settingsPanel) {
    if (auto* rect = engine::RectTransform::Of(settingsPanel))
        rect->SetSizeDelta(rect->sizeDelta() + Vector2(0, 300));
    engine::Button& open = LabelledButton("SoundSettingsButton", start, {-420, 300}, {160, 120},
                                          "\u266A", kQuietButtonColor);
    auto& switches = open.gameObject().AddComponent<SoundSwitches>();
    switches.openButton = &open;
    switches.settingsPanel = &settingsPanel;
    auto makeSwitch = [&](const std::string& name, float x, engine::Ref<engine::Text>& label) {
        engine::Button& button =
            MakeButton(name, settingsPanel, {x, -360}, {360, 110}, kQuietButtonColor);
        label = &Label(name + "Label", button.gameObject(), {0, 0}, {360, 110}, "", 52);
        return &button;
    };
    switches.soundButton = makeSwitch("SoundSwitch", -190, switches.soundText);
    switches.musicButton = makeSwitch("MusicSwitch", 190, switches.musicText);
}

GameObject* StartPanelOf(GameObject& canvas) {
    engine::Transform* start = canvas.transform().Find("StartPanel");
    return start ? &start->gameObject() : nullptr;
}

void BuildStart(LevelManager& director, GameObject& canvas, GameObject& start) {
    if (auto* standIn = start.GetComponent<StandInStart>())
        engine::World::Current().DestroyImmediate(*standIn);

    GameObject& screenObject = FullRect("LevelStart", canvas);
    auto& screen = screenObject.AddComponent<LevelStart>();
    screen.startPanel = &start;
    screen.shopPanel = director.shopPanel;

    // The touch area lies under every button of the screen, so a button press is not a start.
    GameObject& area = FullRect("StartButton", start);
    area.transform().SetAsFirstSibling();
    Picture(area, {0, 0, 0, 0}, true);
    area.AddComponent<StartButton>().levelStart = &screen;

    screen.goButton = &LabelledButton("GoButton", start, {0, -750}, {520, 150}, "GO");
    engine::Button& enlarge =
        LabelledButton("TutuEnlargeButton", start, {0, -120}, {620, 150}, "<sprite=1> Big tutu");
    enlarge.transform().SetLocalScale({0, 0, 0});
    screen.tutuEnlargeButton = &enlarge;

    const float shopRow = 600;
    screen.skinButton = &LabelledButton("SkinButton", start, {-390, shopRow}, {240, 120}, "Skin",
                                        kQuietButtonColor);
    screen.shopButton = &LabelledButton("ShopButton", start, {-130, shopRow}, {240, 120}, "Hair",
                                        kQuietButtonColor);
    screen.dressButton = &LabelledButton("DressButton", start, {130, shopRow}, {240, 120}, "Dress",
                                         kQuietButtonColor);
    screen.tutuButton =
        &LabelledButton("TutuButton", start, {390, shopRow}, {240, 120}, "Tutu", kQuietButtonColor);
    screen.IAPButton =
        &LabelledButton("IAPButton", start, {390, 450}, {240, 120}, "Store", kQuietButtonColor);
    engine::Button& settings =
        LabelledButton("SettingsButton", start, {-420, 450}, {160, 120}, "...", kQuietButtonColor);
    StartHidden(settings.gameObject(), false);
    screen.settingsButton = &settings;

    GameObject& settingsPanel = Rect("SettingsPanel", canvas, {0, 0}, {800, 600});
    Picture(settingsPanel, {0.1f, 0.1f, 0.15f, 0.95f}, true);
    Label("SettingsTitle", settingsPanel, {0, 210}, {700, 100}, "Privacy", 64);
    screen.GDPRStatus = &Label("GDPRStatus", settingsPanel, {0, 100}, {700, 90}, "", 48);
    screen.GDPRButton =
        &LabelledButton("GDPRButton", settingsPanel, {0, -60}, {560, 130}, "Consent");
    screen.cancelSettingsButton = &LabelledButton("CancelSettingsButton", settingsPanel, {0, -220},
                                                  {560, 110}, "Close", kQuietButtonColor);
    StartHidden(settingsPanel, true);
    screen.settingsPanel = &settingsPanel;
    BuildSoundSwitches(start, settingsPanel);

    if (director.IAPPanel)
        screen.cancelIAPButton = &LabelledButton("CancelIAPButton", *director.IAPPanel, {0, -800},
                                                 {400, 120}, "Close", kQuietButtonColor);
}

void BuildSuccess(GameObject& panel) {
    RemoveChild(panel, "NextButton");
    auto& screen = panel.AddComponent<Success>();

    GameObject& ray = Rect("Ray", panel, {0, -200}, {1400, 1400});
    ray.transform().SetAsFirstSibling();
    Picture(ray, {1, 0.95f, 0.6f, 0.25f});
    screen.ray = engine::RectTransform::Of(ray);

    GameObject& group = Rect("InteractablePanel", panel, {0, -250}, {900, 500});
    // The bar's bands, centre outwards, as the multiplier bands read them.
    GameObject& bar = Rect("Bar", group, {0, 100}, {800, 70});
    Picture(bar, {0.3f, 0.5f, 0.9f, 1});
    Rect("Band3", bar, {0, 0}, {670, 70})
        .AddComponent<engine::Image>()
        .SetColor({0.3f, 0.8f, 0.5f, 1});
    Rect("Band4", bar, {0, 0}, {400, 70})
        .AddComponent<engine::Image>()
        .SetColor({0.95f, 0.75f, 0.2f, 1});
    Rect("Band5", bar, {0, 0}, {120, 70})
        .AddComponent<engine::Image>()
        .SetColor({1, 0.35f, 0.35f, 1});
    for (const char* band : {"Band3", "Band4", "Band5"})
        bar.transform().Find(band)->gameObject().GetComponent<engine::Image>()->SetRaycastTarget(
            false);
    Label("BarLabels", bar, {0, 70}, {800, 60}, "x2   x3   x4   x5   x4   x3   x2", 40);
    GameObject& pointer = Rect("Pointer", bar, {0, 0}, {24, 110});
    Picture(pointer, {1, 1, 1, 1});
    screen.pointer = engine::RectTransform::Of(pointer);

    engine::Button& claim = MakeButton("ClaimButton", group, {0, -110}, {560, 170}, kButtonColor);
    GameObject& vidIcon = Rect("VidIcon", claim.gameObject(), {-190, 0}, {110, 90});
    Picture(vidIcon, {1, 1, 1, 1});
    screen.vidIcon = &vidIcon;
    screen.claimButtonText = &Label("ClaimButtonText", claim.gameObject(), {60, 0}, {400, 160},
                                    "CLAIM\n <sprite=0> 0", 52);
    screen.claimButton = &claim;
    StartHidden(group, true);
    screen.interactablePanel = &group.transform();

    engine::Button& get = MakeButton("GetButton", panel, {0, -650}, {420, 120}, kQuietButtonColor);
    screen.getButtonText =
        &Label("GetButtonText", get.gameObject(), {0, 0}, {420, 120}, "GET  <sprite=0> 0", 52);
    StartHidden(get.gameObject(), true);
    screen.getButton = &get;
}

void BuildFail(GameObject& panel) {
    RemoveChild(panel, "ReviveButton");
    RemoveChild(panel, "RestartButton");
    auto& screen = panel.AddComponent<Fail>();
    Label("FailTitle", panel, {0, 300}, {900, 140}, "Oops!", 96);

    engine::Button& revive = MakeButton("ReviveButton", panel, {0, -200}, {560, 170}, kButtonColor);
    GameObject& vidIcon = Rect("VidIcon", revive.gameObject(), {-190, 0}, {110, 90});
    Picture(vidIcon, {1, 1, 1, 1});
    screen.vidIcon = &vidIcon;
    engine::Text& reviveText =
        Label("ReviveText", revive.gameObject(), {100, 0}, {360, 160}, "Revive", 60);
    screen.reviveText = engine::RectTransform::Of(reviveText.gameObject());
    screen.reviveButton = &revive;

    engine::Button& restart =
        LabelledButton("RestartButton", panel, {0, -500}, {420, 120}, "Restart", kQuietButtonColor);
    StartHidden(restart.gameObject(), true);
    screen.restartButton = &restart;
}

void BuildBonus(GameObject& panel) {
    auto& screen = panel.AddComponent<BonusLevel>();
    GameObject& ray = Rect("Ray", panel, {0, 600}, {700, 700});
    Picture(ray, {1, 0.9f, 0.4f, 0.25f});
    screen.ray = engine::RectTransform::Of(ray);
    Label("BonusTitle", panel, {0, 720}, {900, 110}, "Bonus level!", 72);
    screen.playButton =
        &LabelledButton("PlayButton", panel, {0, 600}, {520, 140}, "<sprite=1> Play");
    engine::Button& lose =
        LabelledButton("LoseButton", panel, {0, 470}, {300, 90}, "No thanks", kQuietButtonColor);
    StartHidden(lose.gameObject(), true);
    screen.loseButton = &lose;
}

}  // namespace

void ScreensBuilder::Build(LevelManager& director, GameObject& canvas) {
    SoundSwitches::ApplyStored();
    if (GameObject* start = StartPanelOf(canvas))
        BuildStart(director, canvas, *start);
    else
        engine::Log::Warning(
            "screens: the canvas has no StartPanel; the level has no start screen");
    if (director.successPanel) BuildSuccess(*director.successPanel);
    if (director.failPanel) BuildFail(*director.failPanel);
    if (director.bonusPanel) BuildBonus(*director.bonusPanel);
}
