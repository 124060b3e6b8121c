/*
 * Fills panels that already exist with widgets and hands references to those widgets to the
 * component that runs each screen. Build applies the stored sound settings, finds the start panel
 * by name, then passes each director panel that is set to its own builder. Creation order matters:
 * later siblings lie over earlier ones, so backdrops and rays are made first or moved to the front
 * of the child list. Controls that should appear only later are hidden as they are built.
 */
#include "game/scenes/screens_builder.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/run/level_manager.h"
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
using UiParts::Icon;
using UiParts::Label;
using UiParts::MakeButton;
using UiParts::Picture;
using UiParts::Rect;
using UiParts::StartHidden;

// The sound and music switches at the head of the settings card, above the privacy part,
// and their opener on the start screen, whose pictogram shows whether anything sounds.
void BuildSoundSwitches(GameObject& start, GameObject& settingsPanel, GameObject& card) {
    // The card grows upwards only: what it held stays where it was on the screen.
    constexpr float kRow = 240;
    // The 600 high card becomes 840 high and its centre rises by 120, so its bottom edge stays at
    // -300. Its children are placed relative to that centre and go down by 120 to cancel the rise:
    // the title moves from 210 to 90 in the card, still 210 on the screen. The switches are made
    // after this loop; made before it, they would be shifted too.
    if (auto* rect = engine::RectTransform::Of(card)) {
        rect->SetSizeDelta(rect->sizeDelta() + Vector2(0, kRow));
        rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2(0, kRow / 2));
        for (engine::Transform* child : card.transform().children())
            if (auto* inner = engine::RectTransform::Of(child->gameObject()))
                inner->SetAnchoredPosition(inner->anchoredPosition() - Vector2(0, kRow / 2));
    }
    engine::Button& open =
        MakeButton("SoundSettingsButton", start, {-450, 300}, {120, 120}, "", "buttonQuiet");
    engine::Image& icon = Icon("SoundSettingsIcon", open.gameObject(), {0, 0}, 84, "sound_on");
    // The component sits on the opener, outside the settings panel, so hiding that panel does not
    // deactivate it.
    auto& switches = open.gameObject().AddComponent<SoundSwitches>();
    switches.openIcon = &icon;
    switches.onSprite = "sound_on";
    switches.offSprite = "sound_off";
    switches.openButton = &open;
    switches.settingsPanel = &settingsPanel;
    // The button's own text is left empty; a separate label is handed back through the reference,
    // so SoundSwitches can change the wording. At x -190 and 190 the two 360 wide switches leave a
    // gap of 20.
    auto makeSwitch = [&](const std::string& name, float x, engine::Ref<engine::Text>& label) {
        engine::Button& button = MakeButton(name, card, {x, 330}, {360, 110}, "", "buttonQuiet");
        label = &Label(name + "Label", button.gameObject(), {0, 0}, {360, 110}, "", 48);
        return &button;
    };
    switches.soundButton = makeSwitch("SoundSwitch", -190, switches.soundText);
    switches.musicButton = makeSwitch("MusicSwitch", 190, switches.musicText);
}

// Null when the canvas has no child of that name; Build then logs a warning and skips the start
// screen.
GameObject* StartPanelOf(GameObject& canvas) {
    engine::Transform* start = canvas.transform().Find("StartPanel");
    return start ? &start->gameObject() : nullptr;
}

// A button with the video pictogram before its label: what it gives costs a video.
engine::Button& VideoButton(const std::string& name, GameObject& parent, Vector2 position,
                            Vector2 size, const std::string& text, float fontSize = 56) {
    return MakeButton(name, parent, position, size, "<sprite name=\"video_icon\"> " + text,
                      "button", fontSize);
}

void BuildStart(LevelManager& director, GameObject& canvas, GameObject& start) {
    GameObject& screenObject = FullRect("LevelStart", canvas);
    auto& screen = screenObject.AddComponent<LevelStart>();
    screen.startPanel = &start;
    screen.shopPanel = director.shopPanel;

    // The touch area lies under every button of the screen, so a button press is not a start.
    GameObject& area = FullRect("StartButton", start);
    area.transform().SetAsFirstSibling();
    Picture(area, "", "#00000000", true);
    area.AddComponent<StartButton>().levelStart = &screen;

    screen.goButton = &MakeButton("GoButton", start, {0, -750}, {520, 160}, "GO", "buttonGo", 72);
    UiParts::PinToBottom(screen.goButton->gameObject());
    engine::Button& enlarge =
        VideoButton("TutuEnlargeButton", start, {0, -120}, {620, 150}, "BIGGEST TUTU", 50);
    // Active but scaled to nothing, so it cannot be seen until its scale is raised; the other late
    // controls use StartHidden instead.
    enlarge.transform().SetLocalScale({0, 0, 0});
    screen.tutuEnlargeButton = &enlarge;

    // Four buttons 240 wide at steps of 260 leave gaps of 20 and span -510 to 510.
    const float shopRow = 600;
    screen.skinButton =
        &MakeButton("SkinButton", start, {-390, shopRow}, {240, 120}, "Skin", "buttonQuiet", 50);
    screen.shopButton =
        &MakeButton("ShopButton", start, {-130, shopRow}, {240, 120}, "Hair", "buttonQuiet", 50);
    screen.dressButton =
        &MakeButton("DressButton", start, {130, shopRow}, {240, 120}, "Dress", "buttonQuiet", 50);
    screen.tutuButton =
        &MakeButton("TutuButton", start, {390, shopRow}, {240, 120}, "Tutu", "buttonQuiet", 50);
    screen.IAPButton = &MakeButton("IAPButton", start, {390, 455}, {240, 120},
                                   "<sprite name=\"gift_icon\"> Gift", "buttonQuiet", 50);
    engine::Button& settings =
        MakeButton("SettingsButton", start, {-450, 455}, {120, 120}, "", "buttonQuiet");
    Icon("SettingsIcon", settings.gameObject(), {0, 0}, 84, "settings_icon");
    StartHidden(settings.gameObject(), false);
    screen.settingsButton = &settings;

    // Its backdrop dims the start screen and takes the taps around the card, so nothing
    // beneath it (the run's start, the shop) is pressed while it is open.
    GameObject& settingsPanel = FullRect("SettingsPanel", canvas);
    Picture(settingsPanel, "", "dim", true);
    GameObject& card = UiParts::Panel("SettingsCard", settingsPanel, {0, 0}, {800, 600});
    Label("SettingsTitle", card, {0, 210}, {700, 100}, "Privacy", 64);
    screen.GDPRStatus = &Label("GDPRStatus", card, {0, 100}, {700, 90}, "", 44);
    screen.GDPRButton = &MakeButton("GDPRButton", card, {0, -60}, {560, 130}, "Consent");
    screen.cancelSettingsButton =
        &MakeButton("CancelSettingsButton", card, {0, -210}, {560, 110}, "Close", "buttonQuiet");
    StartHidden(settingsPanel, true);
    screen.settingsPanel = &settingsPanel;
    // Comes last because it shifts whatever the card already holds; a widget added to the card
    // afterwards would have to allow for the new centre.
    BuildSoundSwitches(start, settingsPanel, card);

    // The close button has to be on the store panel before ShopBuilder adds its reminder question,
    // which is meant to cover it. Built in the other order, the button would lie over the question
    // and could be pressed before an answer.
    if (director.IAPPanel)
        screen.cancelIAPButton = &MakeButton("CancelIAPButton", *director.IAPPanel, {0, -420},
                                             {400, 120}, "Close", "buttonQuiet");
}

// The multiplier bands of the bar, from the centre out: half-widths and labels match the
// bands the pointer is read against.
struct Band {
    // Distances from the bar's centre, the same on both sides: an offset of 250 or -250 falls in
    // the band from 200 to 335, which is x3.
    float from, to;
    int multiplier;
    const char* color;
};
// Ordered from the centre out, each band starting where the last one ends. BuildSuccess relies on
// this order, on the first starting at 0, and on the last ending at 400, half the bar's width of
// 800.
constexpr Band kBands[] = {
    {0, 60, 5, "band5"}, {60, 200, 4, "band4"}, {200, 335, 3, "band3"}, {335, 400, 2, "band2"}};

void BuildSuccess(GameObject& panel) {
    auto& screen = panel.AddComponent<Success>();

    GameObject& ray = Rect("Ray", panel, {0, -200}, {1100, 1100});
    // Over the dim, under everything else.
    ray.transform().SetAsFirstSibling();
    Picture(ray, "rays", "rays", false);
    screen.ray = engine::RectTransform::Of(ray);
    Label("SuccessTitle", panel, {0, 560}, {900, 140}, "LEVEL COMPLETE!", 72);

    GameObject& group = Rect("InteractablePanel", panel, {0, -250}, {900, 500});
    GameObject& bar = Rect("Bar", group, {0, 100}, {800, 80});
    // The outermost band needs no strip of its own: the bar itself takes its colour and shows
    // wherever no strip covers it.
    Picture(bar, "bar", kBands[3].color, false);
    // Widest first, so each narrower band lies over the one around it.
    for (int i = 2; i >= 0; --i) {
        const Band& band = kBands[i];
        // Each strip spans its band and everything inside it: x4 is 400 wide, and the 120 wide x5
        // strip then covers its middle, leaving 60 to 200 visible on each side.
        GameObject& strip =
            Rect("Band" + std::to_string(band.multiplier), bar, {0, 0}, {band.to * 2, 80});
        Picture(strip, "", band.color, false);
    }
    for (const Band& band : kBands)
        for (float side : {-1.0f, 1.0f}) {
            // The centre band is one piece, so it gets a single label, made on the left pass and
            // named BarLabel5L.
            if (band.from == 0 && side > 0) continue;
            // Halfway across the band on the given side: x4 is labelled at -130 and 130.
            float middle = band.from == 0 ? 0 : side * (band.from + band.to) * 0.5f;
            Label("BarLabel" + std::to_string(band.multiplier) + (side < 0 ? "L" : "R"), bar,
                  {middle, 75}, {140, 60}, "x" + std::to_string(band.multiplier), 40);
        }
    // Made after the strips and labels so it is drawn over them; at 120 high it stands out 20
    // above and below the bar.
    GameObject& pointer = Rect("Pointer", bar, {0, 0}, {26, 120});
    Picture(pointer, "pill", "pointer", false);
    screen.pointer = engine::RectTransform::Of(pointer);

    engine::Button& claim = MakeButton("ClaimButton", group, {0, -110}, {560, 170}, "", "claim");
    // The icon covers -240 to -140 and the 400 wide text begins at -140, so the two meet without
    // overlapping.
    GameObject& vidIcon =
        Icon("VidIcon", claim.gameObject(), {-190, 0}, 100, "video_icon").gameObject();
    screen.vidIcon = &vidIcon;
    screen.claimButtonText = &Label("ClaimButtonText", claim.gameObject(), {60, 0}, {400, 160},
                                    "CLAIM\n <sprite=0> 0", 52);
    screen.claimButton = &claim;
    StartHidden(group, true);
    screen.interactablePanel = &group.transform();

    engine::Button& get = MakeButton("GetButton", panel, {0, -650}, {420, 120}, "", "buttonQuiet");
    screen.getButtonText =
        &Label("GetButtonText", get.gameObject(), {0, 0}, {420, 120}, "GET  <sprite=0> 0", 52);
    // Hidden separately from the bar's group, so the two can be shown at different moments.
    StartHidden(get.gameObject(), true);
    screen.getButton = &get;
}

void BuildFail(GameObject& panel) {
    auto& screen = panel.AddComponent<Fail>();
    Label("FailTitle", panel, {0, 300}, {900, 140}, "Oops!", 110);

    engine::Button& revive = MakeButton("ReviveButton", panel, {0, -200}, {560, 170}, "", "claim");
    GameObject& vidIcon =
        Icon("VidIcon", revive.gameObject(), {-190, 0}, 100, "video_icon").gameObject();
    screen.vidIcon = &vidIcon;
    engine::Text& reviveText =
        Label("ReviveText", revive.gameObject(), {100, 0}, {360, 160}, "Revive", 60);
    // Fail gets the label's rectangle, whereas Success gets the text widget of its claim button.
    screen.reviveText = engine::RectTransform::Of(reviveText.gameObject());
    screen.reviveButton = &revive;

    engine::Button& restart =
        MakeButton("RestartButton", panel, {0, -500}, {420, 120}, "Restart", "buttonQuiet");
    StartHidden(restart.gameObject(), true);
    screen.restartButton = &restart;
}

void BuildBonus(GameObject& panel) {
    auto& screen = panel.AddComponent<BonusLevel>();
    // Made before the card and centred on the same point, so the rays show around it: 70 at each
    // side, 220 above and below.
    GameObject& ray = Rect("Ray", panel, {0, 420}, {1000, 1000});
    Picture(ray, "rays", "rays", false);
    screen.ray = engine::RectTransform::Of(ray);
    GameObject& card = UiParts::Panel("BonusCard", panel, {0, 420}, {860, 560});
    Icon("BonusStar", card, {0, 170}, 130, "star", "gold");
    Label("BonusTitle", card, {0, 60}, {800, 110}, "BONUS LEVEL!", 72);
    screen.playButton = &VideoButton("PlayButton", card, {0, -90}, {520, 140}, "PLAY");
    engine::Button& lose =
        MakeButton("LoseButton", card, {0, -220}, {320, 90}, "No thanks", "buttonQuiet", 44);
    StartHidden(lose.gameObject(), true);
    screen.loseButton = &lose;
}

}  // namespace

void ScreensBuilder::Build(LevelManager& director, GameObject& canvas) {
    // Runs ahead of the panel checks, so the stored settings apply even when no start screen is
    // built.
    SoundSwitches::ApplyStored();
    if (GameObject* start = StartPanelOf(canvas))
        BuildStart(director, canvas, *start);
    else
        engine::Log::Warning(
            "screens: the canvas has no StartPanel; the level has no start screen");
    // A panel the director leaves unset is skipped without a log entry, unlike a missing start
    // panel.
    if (director.successPanel) BuildSuccess(*director.successPanel);
    if (director.failPanel) BuildFail(*director.failPanel);
    if (director.bonusPanel) BuildBonus(*director.bonusPanel);
}
