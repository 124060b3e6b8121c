/*
 * Checks the small helpers: time strings, the fast square root, slot conversion, list and
 * hierarchy tools, delayed calls, debug drawing and the asset holder. Tables of inputs and
 * expected results drive the pure functions, while the parts that need game objects use the world
 * fixture. Several helpers keep shared state, such as the square root's scratch value, the list of
 * found components and the debug recording, and the cases pin down how long a result stays valid
 * or reset that state.
 */
#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/debug/debug_draw.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "kova/converter.h"
#include "kova/data_holders.h"
#include "kova/game_assets.h"
#include "kova/handy.h"
#include "kova/multi_key_dictionary.h"
#include "kova/speed_math.h"
#include "kova/time_string.h"
#include "tests/kova/kova_fixture.h"

enum class ItemType : int { Tone = 0, Hair = 1, Body = 2, Tutu = 3, Acce = 4 };

namespace KOVA::test {
namespace {

using ::testing::ElementsAre;

// Time strings

struct TimeCase {
    // May be negative or not a number; the table includes both.
    float seconds;
    const char* expected;
};

class TimeStringCases : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeStringCases, Formats) {
    EXPECT_EQ(TimeString::FromSeconds_0toMAX(GetParam().seconds), GetParam().expected);
}

// Seconds are rounded to the nearest whole number, with halves going to the even one: 59.5 becomes
// 60 and shows 1:00, 58.5 becomes 58, 0.5 becomes 0 and 1.5 becomes 2. Then 125 is 2 minutes and 5
// seconds. Minutes do not roll over into hours, so 6000 gives 100:00. Negative input and NaN give
// 0:00.
INSTANTIATE_TEST_SUITE_P(
    Seconds, TimeStringCases,
    ::testing::Values(TimeCase{125.4f, "2:05"}, TimeCase{59.5f, "1:00"}, TimeCase{58.5f, "0:58"},
                      TimeCase{-3, "0:00"}, TimeCase{6000, "100:00"}, TimeCase{0, "0:00"},
                      TimeCase{3599.4f, "59:59"}, TimeCase{0.5f, "0:00"}, TimeCase{1.5f, "0:02"},
                      TimeCase{std::numeric_limits<float>::quiet_NaN(), "0:00"}));

// The largest float, about 3.4028235e38, divided by 60 is about 5.671372e36, which has 37 digits:
// the seven in the pattern and 30 more. Infinity must give the same text as that float.
TEST(TimeString, HugeValuesAreClampedToTheLargestFloat) {
    std::string text = TimeString::FromSeconds_0toMAX(std::numeric_limits<float>::infinity());
    EXPECT_THAT(text, ::testing::MatchesRegex("5671372[0-9]{30}:[0-5][0-9]"));
    EXPECT_EQ(TimeString::FromSeconds_0toMAX(FLT_MAX), text);
}

// Fast square root

struct RootCase {
    float value;
    float expected;
};

class SpeedMathCases : public ::testing::TestWithParam<RootCase> {};

TEST_P(SpeedMathCases, ApproximatesFromTheBits) {
    EXPECT_FLOAT_EQ(SpeedMath::Sqrt(GetParam().value), GetParam().expected);
}

// The expected values match halving the float's bits and adding 0x1FC00000. Powers of four come
// out exact, while others are off: 2 is 0x40000000, which becomes 0x3FC00000, or 1.5 instead of
// 1.414. For 9 the result is 3.125, and for 100 it is 10.25.
INSTANTIATE_TEST_SUITE_P(Values, SpeedMathCases,
                         ::testing::Values(RootCase{4, 2}, RootCase{1, 1}, RootCase{0.25f, 0.5f},
                                           RootCase{16, 4}, RootCase{2, 1.5f}, RootCase{9, 3.125f},
                                           RootCase{100, 10.25f},
                                           RootCase{0, 1.5f * std::ldexp(1.0f, -64)}));

// Zero bits leave just the added constant, which read as a float is 1.5 times 2 to the power of
// -64, about 8.1e-20. Code that divides by the root of zero thus gets a huge number rather than
// infinity.
TEST(SpeedMath, ZeroIsTinyButNotZeroAndTheScratchIsShared) {
    float root = SpeedMath::Sqrt(0);
    EXPECT_NEAR(root, 8.1e-20, 0.05e-20);
    // The result stays in the static scratch value, readable as a float or as an integer, until
    // the next call overwrites it.
    EXPECT_EQ(SpeedMath::ifu.f(), root);
    EXPECT_EQ(SpeedMath::ifu.i, 0x1FC00000);
}

// Slots

struct SlotCase {
    int value;
    int number;
    const char* name;
};

class ConverterCases : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ConverterCases, MapsSlots) {
    // The enum has a fixed underlying type of int, so casting 7 or -1 is well defined even though
    // no enumerator has that value.
    auto type = static_cast<ItemType>(GetParam().value);
    EXPECT_EQ(Converter::TypeToInt(type), GetParam().number);
    EXPECT_EQ(Converter::TypeToString(type), GetParam().name);
}

// Values outside 0 to 4 fall back to the first slot, so 7 and -1 both give 0 and "tone".
INSTANTIATE_TEST_SUITE_P(Slots, ConverterCases,
                         ::testing::Values(SlotCase{0, 0, "tone"}, SlotCase{1, 1, "hair"},
                                           SlotCase{2, 2, "body"}, SlotCase{3, 3, "tutu"},
                                           SlotCase{4, 4, "acce"}, SlotCase{7, 0, "tone"},
                                           SlotCase{-1, 0, "tone"}));

// Lists

class HandyTest : public KovaTest {};

TEST_F(HandyTest, ResizeGrowsWithDefaultsAndShrinksFromTheEnd) {
    std::vector<int> list{1, 2, 3};
    Handy::Resize(&list, 5);
    EXPECT_THAT(list, ElementsAre(1, 2, 3, 0, 0));
    Handy::Resize(&list, 1);
    EXPECT_THAT(list, ElementsAre(1));
    // The element type must be spelled out, as it cannot be deduced from a null pointer.
    Handy::Resize<int>(nullptr, 4);  // left alone
}

// Index 1 is the last valid one in a list of two. Both -1 and 2 give an empty string and log one
// error each, which makes the count 2.
TEST_F(HandyTest, SafeIndexOutOfRangeLogsAndGivesTheDefault) {
    std::vector<std::string> list{"a", "b"};
    EXPECT_EQ(Handy::SafeIndex(list, 1), "b");
    EXPECT_EQ(Handy::SafeIndex(list, -1), "");
    EXPECT_EQ(Handy::SafeIndex(list, 2), "");
    EXPECT_EQ(ErrorCount("Index out of bounds! Default is returned"), 2);
}

// Three items have 6 orders, so 6000 shuffles should give about 1000 of each. The standard
// deviation is near 29, so a tolerance of 120 is roughly four of them, and the fixed seed keeps
// the run repeatable.
TEST_F(HandyTest, ShuffleGivesEveryOrderAlike) {
    engine::Random::InitState(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> list{1, 2, 3};
        Handy::Shuffle(list);
        seen[list]++;
    }
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 120);
}

TEST_F(HandyTest, MultiKeyDictionaryReadsCreateOnlyTheOuterMap) {
    MultiKeyDictionary<std::string, int, float> table;
    EXPECT_FALSE(table.ContainsKey("a", 1));
    EXPECT_TRUE(table.empty()) << "ContainsKey creates nothing";
    // Reading with the index operator adds an empty inner map for the key, so the size becomes 1.
    // ContainsKey is the way to ask without changing the table.
    EXPECT_TRUE(table["a"].empty());
    EXPECT_EQ(table.size(), 1u);
    table["a"][1] = 2.5f;
    EXPECT_TRUE(table.ContainsKey("a", 1));
    EXPECT_FALSE(table.ContainsKey("a", 2));
}

// A fraction of 0.2 around 10 allows 8 to 12, ends included. The result is random, hence the many
// draws.
TEST_F(HandyTest, DeviateStaysWithinTheFraction) {
    for (int i = 0; i < 200; ++i) {
        float v = Handy::Deviate(10, 0.2f);
        EXPECT_GE(v, 8);
        EXPECT_LE(v, 12);
    }
}

// Hierarchy

struct Marker : engine::Behaviour<Marker> {};
// An interface that is not a component. The virtual destructor makes it polymorphic, which a
// dynamic cast from a component to it depends on.
struct Speaker {
    virtual ~Speaker() = default;
};
struct Talker : engine::Behaviour<Talker>, Speaker {};

TEST_F(HandyTest, GetAllOfTypeIsDepthFirstIntoTheSharedList) {
    engine::GameObject& root = engine::CreateGameObject("root");
    root.AddComponent<Marker>();
    engine::GameObject& a = engine::CreateGameObject("a", &root.transform());
    engine::GameObject& a1 = engine::CreateGameObject("a1", &a.transform());
    engine::GameObject& b = engine::CreateGameObject("b", &root.transform());
    b.SetActive(false);
    auto* ma = &a.AddComponent<Marker>();
    auto* ma1 = &a1.AddComponent<Marker>();
    auto* mb = &b.AddComponent<Marker>();

    // With true, the starting object's own component is included. Each child is followed by its
    // descendants before the next sibling, so a1 comes before b, and the inactive b is found as
    // well.
    auto& first = Handy::GetAllOfType<Marker>(root.transform(), true);
    EXPECT_THAT(first, ElementsAre(root.GetComponent<Marker>(), ma, ma1, mb));
    // Without the flag, a's own Marker is left out and just a1's remains. The returned reference
    // is to the same list as before, so a caller that needs the earlier result must copy it first.
    auto& second = Handy::GetAllOfType<Marker>(a.transform());
    EXPECT_EQ(&first, &second);
    EXPECT_THAT(first, ElementsAre(ma1)) << "the second call replaced the first's result";
}

TEST_F(HandyTest, SetLayerReachesInactiveDescendants) {
    engine::GameObject& root = engine::CreateGameObject("root");
    engine::GameObject& child = engine::CreateGameObject("child", &root.transform());
    engine::GameObject& grandchild = engine::CreateGameObject("grandchild", &child.transform());
    child.SetActive(false);
    // Goes down through the whole hierarchy by default, past the inactive child to the grandchild.
    Handy::SetLayer(root, "Ground");
    int ground = engine::LayerMask::NameToLayer("Ground");
    EXPECT_EQ(grandchild.layer(), ground);
    // The last argument turns off the descent, so the root moves to layer 3 and the child keeps
    // its layer.
    Handy::SetLayer(root, 3, false);
    EXPECT_EQ(root.layer(), 3);
    EXPECT_EQ(child.layer(), ground);
    // An unknown name logs one error and leaves the layer at 3.
    Handy::SetLayer(root, "No Such Layer");
    EXPECT_EQ(ErrorCount("no layer named \"No Such Layer\""), 1);
    EXPECT_EQ(root.layer(), 3);
}

TEST_F(HandyTest, DuplicateKeepsTheNameAndLocals) {
    engine::GameObject& holder = engine::CreateGameObject("holder");
    holder.transform().SetPosition({10, 0, 0});
    engine::GameObject& sample = engine::CreateGameObject("sample");
    sample.AddComponent<Marker>();
    sample.transform().SetLocalPosition({1, 2, 3});
    sample.transform().SetLocalEulerAngles({0, 90, 0});
    engine::GameObject& parent = engine::CreateGameObject("parent");
    parent.transform().SetPosition({0, 5, 0});

    // With empty set, the copy is a bare object that has the name and local values but no Marker.
    // Otherwise the components are copied too.
    for (bool empty : {true, false}) {
        engine::Transform& copy =
            Handy::Duplicate_WithLocalVals(sample.transform(), &parent.transform(), empty);
        EXPECT_EQ(copy.gameObject().name(), "sample");
        EXPECT_EQ(copy.parent(), &parent.transform());
        EXPECT_EQ(copy.localPosition(), engine::Vector3(1, 2, 3));
        EXPECT_EQ(copy.localRotation(), sample.transform().localRotation());
        EXPECT_EQ(copy.gameObject().GetComponent<Marker>() != nullptr, !empty);
    }

    // The local position is kept, not the world position: under a holder at x = 10, local x = 1
    // becomes world x = 11.
    Handy::SetParent_WithSameLocals(sample.transform(), &holder.transform());
    EXPECT_EQ(sample.transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(sample.transform().position(), engine::Vector3(11, 2, 3));

    engine::GameObject& mover = engine::CreateGameObject("mover");
    // Takes the parent from the second argument and the local values from the third, so mover ends
    // at sample's local position under a different parent.
    Handy::SetParentWithLocalsLikeAnother(mover.transform(), &parent.transform(),
                                          sample.transform());
    EXPECT_EQ(mover.transform().localPosition(), engine::Vector3(1, 2, 3));
}

TEST_F(HandyTest, FirstImplementationMayBeAnInterface) {
    engine::GameObject& quiet = engine::CreateGameObject("quiet");
    quiet.AddComponent<Marker>();
    engine::GameObject& hidden = engine::CreateGameObject("hidden");
    hidden.AddComponent<Talker>();
    hidden.SetActive(false);
    // Neither object counts: quiet has no Speaker, and hidden has one but is inactive.
    EXPECT_EQ(Handy::GetFirstImplementationOfType<Speaker>(), nullptr);
    engine::GameObject& loud = engine::CreateGameObject("loud");
    Talker& talker = loud.AddComponent<Talker>();
    // Compared as Speaker pointers, since the Speaker part of a Talker may lie at a different
    // address from the Talker itself.
    EXPECT_EQ(Handy::GetFirstImplementationOfType<Speaker>(), static_cast<Speaker*>(&talker));
}

TEST_F(HandyTest, SpinFollowsHorizontalVelocity) {
    engine::GameObject& ball = engine::CreateGameObject("ball");
    auto& body = ball.AddComponent<engine::Rigidbody>();
    body.SetVelocity({1, 7, 2});
    body.SetAngularVelocity({0, 3, 0});
    // With a factor of 2, the z velocity of 2 gives an x spin of 4 and the x velocity of 1 gives a
    // z spin of 2. The vertical velocity of 7 plays no part, and the y spin stays at 3.
    Handy::SetHorizontalSpinByVelocity(body, 2);
    EXPECT_EQ(body.angularVelocity(), engine::Vector3(4, 3, 2));
}

// Timed helper

TEST_F(HandyTest, DoAfterWaitsForTheConditionThenTheDelay) {
    Owner& owner = MakeOwner();
    bool wait = true;
    // A negative time means the action has not run yet.
    float ranAt = -1;
    Handy::DoAfter(
        &owner, [&] { ranAt = engine::Time::time(); }, 0.5f, [&] { return wait; });
    Frames(10, 0.1);
    EXPECT_EQ(ranAt, -1);
    // The condition reads this variable by reference, so the change is noticed at the next frame.
    // Time spent waiting does not count towards the delay.
    wait = false;
    Frames(10, 0.1);
    EXPECT_NEAR(ranAt, 1.6f, 1e-4f) << "condition seen false at 1.1 s, then 0.5 s";
}

TEST_F(HandyTest, DoAfterNeedsALiveActiveOwner) {
    Owner& owner = MakeOwner();
    int runs = 0;
    owner.gameObject().SetActive(false);
    Handy::DoAfter(
        &owner, [&] { ++runs; }, 0);
    Handy::DoAfter(
        nullptr, [&] { ++runs; }, 0);
    // Activating the owner again shows that the call made while it was inactive was dropped, not
    // postponed.
    owner.gameObject().SetActive(true);
    Handy::DoAfter(
        &owner, [&] { ++runs; }, 0.5f);
    // Destroyed before the half second is over. The 60 frames that follow cover a full second,
    // long enough for the action to have run if the routine had survived.
    engine::Destroy(owner.gameObject());
    Frames(60);
    EXPECT_EQ(runs, 0) << "the routine ends with its owner";
}

// Debug drawing

class DebugDrawTest : public HandyTest {
  protected:
    void SetUp() override { engine::DebugDraw::SetRecording(true); }
    // Recording is static and would outlast the case, so it is turned off again for the cases that
    // expect nothing to be drawn.
    void TearDown() override { engine::DebugDraw::SetRecording(false); }
};

TEST_F(DebugDrawTest, ArcIsAFanWithItsBorder) {
    const engine::DebugColor border(1, 0, 0, 1), fill(0, 1, 0, 0.5f);
    // A 90 degree arc of radius 2 in two divisions, facing along z, has rays at -45, 0 and 45
    // degrees. The outer ones lie 2 times the root of 0.5, about 1.414, from the centre in both x
    // and z.
    Handy::DrawArcYaxis({1, 0, 1}, {0, 0, 1}, 2, 90, 2, border, fill);
    ASSERT_EQ(engine::DebugDraw::meshes().size(), 1u);
    const auto& fan = engine::DebugDraw::meshes()[0];
    ASSERT_EQ(fan.vertices.size(), 4u);
    const float s = 2 * std::sqrt(0.5f);
    std::vector<engine::Vector3> expected{
        {1, 0, 1}, {1 - s, 0, 1 + s}, {1, 0, 3}, {1 + s, 0, 1 + s}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(fan.vertices[i].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(fan.vertices[i].z, expected[i].z, 1e-5f) << i;
    }
    // Both triangles share the centre at index 0, and neighbouring ones share a rim vertex.
    EXPECT_THAT(fan.triangles, ElementsAre(0, 1, 2, 0, 2, 3));
    EXPECT_EQ(fan.normals, std::vector<engine::Vector3>(4, {0, 1, 0}));
    EXPECT_EQ(fan.color, fill);
    ASSERT_EQ(engine::DebugDraw::lines().size(), 2u);
    EXPECT_EQ(engine::DebugDraw::lines()[1].to, fan.vertices[3]);
    EXPECT_EQ(engine::DebugDraw::lines()[0].color, border);
}

// A fan has the centre plus one more rim vertex than it has divisions. Asking for 0 gives 3
// vertices, so one division, and asking for 500 gives 102, so the upper limit is 100.
TEST_F(DebugDrawTest, DivisionsAreClampedAndSightHasAClearBorder) {
    Handy::DrawDiscYaxis({}, 1, 0, {1, 1, 1, 1}, {1, 1, 1, 1});
    Handy::DrawDiscYaxis({}, 1, 500, {1, 1, 1, 1}, {1, 1, 1, 1});
    ASSERT_EQ(engine::DebugDraw::meshes().size(), 2u);
    EXPECT_EQ(engine::DebugDraw::meshes()[0].vertices.size(), 3u);
    EXPECT_EQ(engine::DebugDraw::meshes()[1].vertices.size(), 102u);

    // Removes the two discs so that index 0 below is the fan of the sight.
    engine::DebugDraw::Clear();
    engine::GameObject& eye = engine::CreateGameObject("eye");
    eye.transform().SetEulerAngles({0, 90, 0});
    Handy::DrawSight(60, 5, 4, eye.transform(), {0, 0, 1, 1});
    const auto& fan = engine::DebugDraw::meshes().at(0);
    // Four divisions give rim vertices 1 to 5, so 3 is the middle one. The eye is turned 90
    // degrees, which points its forward along x, and the range is 5.
    EXPECT_NEAR(fan.vertices[3].x, 5, 1e-4f) << "the middle ray looks along the forward";
    EXPECT_EQ(engine::DebugDraw::lines().at(0).color, engine::DebugColor(0));
}

// Uses the plain fixture, which leaves recording off, so a valid arc must record neither a mesh
// nor a line.
TEST_F(HandyTest, NothingIsDrawnWithoutARenderer) {
    Handy::DrawArcYaxis({}, {0, 0, 1}, 1, 90, 4, {1, 1, 1, 1}, {1, 1, 1, 1});
    EXPECT_TRUE(engine::DebugDraw::meshes().empty());
    EXPECT_TRUE(engine::DebugDraw::lines().empty());
}

// Asset holder

TEST_F(HandyTest, GameAssetsComeFromTheirTemplateOnce) {
    // The template has to be registered before the first Instance call, which builds the holder
    // from it. The second call must return that same object.
    engine::Resources::RegisterTemplate(
        "GameAssets", [](engine::GameObject& object) { object.AddComponent<GameAssets>(); });
    GameAssets* assets = GameAssets::Instance();
    ASSERT_NE(assets, nullptr);
    EXPECT_TRUE(assets->gameObject().activeInHierarchy());
    EXPECT_EQ(GameAssets::Instance(), assets);
}

TEST(DataHolders, Defaults) {
    // The constructor takes no value for lvl_f, which must therefore start at 0.
    XPLevelUpData xp(3, 10.5f, 20);
    EXPECT_EQ(xp.lvl_i, 3);
    EXPECT_EQ(xp.xp_i_max, 20);
    EXPECT_EQ(xp.lvl_f, 0);
    EXPECT_THAT(LevelData().humanBarLevels, ElementsAre(0, 3, 5, 8));
    EXPECT_FALSE(QuickSettings::editorPaintMode());
}

}  // namespace
}  // namespace KOVA::test
