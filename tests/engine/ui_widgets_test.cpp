/*
 * Checks click events, image fills, rich text markup and the text widget. The listener tests
 * append to the fixture's calls list, so one comparison at the end covers both who was called and
 * in what order. The markup tests go from stripping tags, to splitting text into styled runs, to
 * the Text component that offers both results beside its raw text.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"
#include "tests/engine/ui_fixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Listeners = UiTest;

// Ids stay tied to their listener: removing one a second time, or after a replacement has dropped
// it, returns false. The five calls to Invoke and the edits between them give a b c, then a c,
// then d, then nothing.
TEST_F(Listeners, AddRemoveAndReplace) {
    UiEvent event;
    int a = event.AddListener([this] { calls.push_back("a"); });
    int b = event.AddListener([this] { calls.push_back("b"); });
    event.AddListener([this] { calls.push_back("c"); });
    EXPECT_NE(a, b);
    event.Invoke();
    EXPECT_TRUE(event.RemoveListener(b));
    EXPECT_FALSE(event.RemoveListener(b));
    event.Invoke();
    int d = event.ReplaceListeners([this] { calls.push_back("d"); });
    event.Invoke();
    EXPECT_EQ(event.listenerCount(), 1);
    EXPECT_FALSE(event.RemoveListener(a));
    EXPECT_TRUE(event.RemoveListener(d));
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("a", "b", "c", "a", "c", "d"));
}

TEST_F(Listeners, ChangesDuringACallTakeEffectAtOnceForRemovalsAndNextTimeForAdditions) {
    UiEvent event;
    int later = 0;
    // Captures later by reference, because its id is only known once the second listener has been
    // added below.
    event.AddListener([&] {
        calls.push_back("first");
        event.RemoveListener(later);
        event.AddListener([this] { calls.push_back("added"); });
    });
    later = event.AddListener([this] { calls.push_back("later"); });
    event.Invoke();
    EXPECT_THAT(calls, ElementsAre("first"));

    // A listener may clear the whole list, itself included, while it runs.
    UiEvent once;
    // The push comes after the list is cleared, so the running callable and its captures must
    // outlive their own removal.
    once.AddListener([&] {
        once.RemoveAllListeners();
        calls.push_back("once");
    });
    once.Invoke();
    once.Invoke();
    EXPECT_THAT(calls, ElementsAre("first", "once"));
}

// Registers a click handler from its creation hook, as screens do.
class ShopScreen : public Behaviour<ShopScreen> {
  public:
    ShopScreen() = default;
    ShopScreen(Button* button, std::vector<std::string>* out) : button_(button), out_(out) {}
    void Awake() override {
        // The lambda holds this and the screen never removes it, so the event must skip it once
        // the component is gone. Awake already needs button_, which is why it is passed to the
        // constructor.
        button_->onClick.AddListener([this] { out_->push_back(gameObject().name() + " handled"); });
    }

  private:
    Button* button_ = nullptr;
    std::vector<std::string>* out_ = nullptr;
};

TEST_F(Listeners, AListenerOfADestroyedComponentIsNotCalled) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas);
    GameObject& screen = CreateGameObject("screen");
    screen.AddComponent<ShopScreen>(&button, &calls);
    button.onClick.Invoke();
    world.DestroyImmediate(screen);
    button.onClick.Invoke();
    // The first note of each click comes from the listener that MakeButton adds; only the screen's
    // own note is absent after the destruction.
    EXPECT_THAT(calls, ElementsAre("button.onClick", "screen handled", "button.onClick"));
}

TEST_F(Listeners, CopiesOfAButtonStartWithoutTheOriginalsListeners) {
    GameObject& canvas = MakeCanvas();
    Button& button = MakeButton("button", canvas);
    GameObject& copy = world.Instantiate(button.gameObject(), &canvas.transform());
    EXPECT_EQ(copy.GetComponent<Button>()->onClick.listenerCount(), 0);
    EXPECT_EQ(button.onClick.listenerCount(), 1);
}

TEST(ImageFill, AmountIsClampedToZeroToOne) {
    World world;
    Image& image = CreateGameObject("bar").AddComponent<Image>();
    struct Case {
        float in, out;
    };
    // NaN needs its own care: it compares false with both bounds, so an ordinary clamp would let
    // it through. Here it must become 0, while infinity becomes 1.
    for (auto [in, out] :
         {Case{0.25f, 0.25f}, Case{-0.5f, 0}, Case{1.7f, 1}, Case{0, 0}, Case{1, 1},
          Case{std::numeric_limits<float>::infinity(), 1}, Case{std::nanf(""), 0}}) {
        image.SetFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out) << in;
    }
}

TEST(ImageFill, OriginStaysInTheRangeOfTheMethod) {
    LogCapture log;
    World world;
    Image& image = CreateGameObject("bar").AddComponent<Image>();
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Radial360);
    image.SetFillOrigin(static_cast<int>(Origin360::Left));
    EXPECT_EQ(image.fillOrigin(), 3);
    image.SetFillMethod(FillMethod::Horizontal);
    // Horizontal has origins 0 and 1 only, so the stored 3 becomes 1. A change of method does this
    // silently, whereas asking for a bad origin outright logs a warning.
    EXPECT_EQ(image.fillOrigin(), 1);
    EXPECT_TRUE(log.lines().empty());
    image.SetFillOrigin(7);
    EXPECT_EQ(image.fillOrigin(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "fill origin 7"));
}

TEST(RichTextMarkup, PlainTextLeavesTheTagsOut) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // Only recognised, complete tags go, and the spaces around them stay: two before the sprite
    // and one after leave three. An unsupported size tag stays whole. A colour that cannot be read
    // keeps its opening tag as text, yet its closing tag is still removed.
    for (auto [markup, plain] : {
             Case{"GET  <sprite=0> 25", "GET   25"},
             Case{"CLAIM\n <sprite=0> 125", "CLAIM\n  125"},
             Case{"<color=#00FFFF>[QuorSdk]: message</color>", "[QuorSdk]: message"},
             Case{"<b>big</b> <I>slanted</I>", "big slanted"},
             Case{"<sprite index=2>x<sprite name=\"coin\">", "x"},
             Case{"a < b and c > d", "a < b and c > d"},
             Case{"<size=40>kept</size>", "<size=40>kept</size>"},
             Case{"<color=nocolour>x</color>", "<color=nocolour>x"},
             Case{"unclosed <sprite=0", "unclosed <sprite=0"},
         })
        EXPECT_EQ(RichText::Strip(markup), plain) << markup;
}

TEST(RichTextMarkup, RunsCarryColoursStylesAndSprites) {
    Color base = Color::white();
    Color cyan = *Color::FromHex("#00FFFF");
    auto runs =
        RichText::Parse("<color=#00FFFF>a<color=red>b</color>c</color><b>d</b><sprite=3>", base);
    // One run for each of a, b, c, d and the sprite. Closing the inner colour returns to the
    // enclosing cyan, not to the base, so colours nest.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].color, cyan);
    EXPECT_EQ(runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].color, cyan);
    EXPECT_TRUE(runs[3].bold);
    EXPECT_EQ(runs[3].color, base);
    EXPECT_TRUE(runs[4].isSprite());
    EXPECT_EQ(runs[4].sprite, 3);
    EXPECT_FALSE(runs[4].bold);
}

TEST(TextWidget, KeepsItsMarkupForTheRenderer) {
    World world;
    Text& text = CreateGameObject("label").AddComponent<Text>();
    text.SetColor(Color::black());
    text.SetText("GET  <sprite=0> 7");
    EXPECT_EQ(text.text(), "GET  <sprite=0> 7");
    EXPECT_EQ(text.plainText(), "GET   7");
    // The runs are the text before the sprite, the sprite itself and the text after it. With rich
    // text off, the whole string is one literal run.
    ASSERT_EQ(text.runs().size(), 3u);
    EXPECT_EQ(text.runs()[0].color, Color::black());
    text.SetRichText(false);
    EXPECT_EQ(text.plainText(), "GET  <sprite=0> 7");
    EXPECT_EQ(text.runs().size(), 1u);
    // The test adds only Text, so the RectTransform must come with it.
    EXPECT_TRUE(text.GetComponent<RectTransform>());
}

}  // namespace
}  // namespace engine::test
