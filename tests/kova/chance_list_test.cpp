/*
 * Checks four ways of picking at random by weight: a plain weighted list, a list that reshapes its
 * chances from a window of recent rolls, an arbitrator that turns to cases seen too seldom, and a
 * keeper that puts game objects into such a reshaping list. The shared engine generator is seeded
 * before the tests, so their draws repeat from run to run. Where exact numbers matter,
 * ModifyChancesOnRoll is given the rolled index by hand instead of drawing. A pick that lands on
 * nothing logs an error and returns a fallback value.
 */
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/random.h"
#include "kova/chance_keeper.h"
#include "kova/chanced_list.h"
#include "kova/pseudo_chanced_list.h"
#include "kova/pseudo_random_arbitrator.h"
#include "tests/kova/kova_fixture.h"

namespace KOVA::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;
using ::testing::UnorderedElementsAre;

class ChanceTest : public KovaTest {
  protected:
    void SetUp() override { engine::Random::InitState(1234); }
};

// Weighted list

TEST_F(ChanceTest, RollsInProportionToTheWeights) {
    ChancedList<std::string> list;
    list.Add("light", 1);
    list.Add("heavy", 3);
    int light = 0;
    const int rolls = 8000;
    for (int i = 0; i < rolls; ++i) light += list.Roll() == "light";
    // Weights 1 and 3 give 1 / 4. Over 8000 rolls the standard deviation is about 0.005, so the
    // tolerance is some four of them wide.
    EXPECT_NEAR(light / double(rolls), 0.25, 0.02);
    EXPECT_EQ(list.GetChanceFor("heavy"), 3) << "weights stay without a multiplier";
}

TEST_F(ChanceTest, ReformMultiplierScalesThePickedWeight) {
    ChancedList<std::string> list;
    list.Add("a", 2);
    list.Add("b", 4);
    std::string picked = list.Roll(0.5f);
    // Only the weight of the picked item is multiplied: "a" goes from 2 to 1 or "b" from 4 to 2,
    // and the other keeps its value.
    EXPECT_EQ(list.GetChanceFor(picked), picked == "a" ? 1 : 2);
    EXPECT_EQ(list.GetChanceFor(picked == "a" ? "b" : "a"), picked == "a" ? 4 : 2);
}

TEST_F(ChanceTest, OneShotDrawsEachItemOnceThenFallsThrough) {
    ChancedList<int> list;
    list.Add(7, 1);
    list.Add(8, 0.5f);
    list.Add(9, 2);
    std::multiset<int> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(list.RollOneShot());
    EXPECT_THAT(drawn, UnorderedElementsAre(7, 8, 9));
    EXPECT_TRUE(list.IsEmpty());
    // An empty list returns the default value of the item type. Zero is none of the items added,
    // so it cannot be mistaken for a real draw.
    EXPECT_EQ(list.RollOneShot(), 0);
    EXPECT_EQ(ErrorCount("Fallen Through!!"), 1);
}

TEST_F(ChanceTest, MissingItems) {
    ChancedList<std::string> list;
    list.Add("a", 1);
    list.ResetChanceFor("zzz", 5);
    EXPECT_EQ(ErrorCount("Item not found"), 1);
    EXPECT_EQ(list.GetChanceFor("a"), 1);
    // The setter only logs an unknown item, the getter throws, and GetIndex gives -1, so callers
    // have to treat the three differently.
    EXPECT_THROW(list.GetChanceFor("zzz"), std::out_of_range);
    list.ResetChanceFor("a", 5);
    EXPECT_EQ(list.GetChanceFor("a"), 5);
    EXPECT_EQ(list.GetIndex("zzz"), -1);
}

// Pseudo-random list

struct ReshapeCase {
    const char* name;
    float tightness;
    int rolled;
    std::vector<float> expected;
};

class PseudoReshape : public ChanceTest, public ::testing::WithParamInterface<ReshapeCase> {};

TEST_P(PseudoReshape, ChancesAfterTheFirstRoll) {
    const auto& c = GetParam();
    PseudoChancedList<char> list;
    list.Refresh(20, c.tightness);
    list.Add('x', 1);
    list.Add('y', 1);
    list.Normalize();
    // With tightness 1 one roll in a window of 20 has strength 0.05. The rolled item has a share
    // of 1 against 0.5, so it falls by 0.05 * 0.5 to 0.475 and the other rises to 0.525. A
    // negative tightness instead adds its size to the item just rolled, 0.5 + 0.2 = 0.7, so the
    // chances need not add up to 1.
    list.ModifyChancesOnRoll(c.rolled);
    EXPECT_THAT(list.pseudoList, ElementsAre(c.rolled));
    EXPECT_THAT(list.chances, Pointwise(FloatNear(1e-6f), c.expected));
    // The configured chances stay untouched, since later reshaping still has to measure against
    // them.
    EXPECT_THAT(list.chancesOriginal, Pointwise(FloatNear(1e-6f), {0.5f, 0.5f}));
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, PseudoReshape,
    ::testing::Values(ReshapeCase{"towards_configured", 1, 0, {0.475f, 0.525f}},
                      ReshapeCase{"towards_clusters", -0.2f, 1, {0.5f, 0.7f}},
                      ReshapeCase{"neutral", 0, 0, {0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChanceTest, PseudoStrengthGrowsWithTheWindowUpToTheTightness) {
    PseudoChancedList<char> list;
    list.Refresh(4, 2);
    list.Add('x', 1);
    EXPECT_FLOAT_EQ(list.pseudoStrength(), 0);
    list.ModifyChancesOnRoll(0);
    // One roll in a window of four gives 2 * 1 / 4 = 0.5. After six rolls the window is full and
    // the strength stays at the tightness, 2.
    EXPECT_FLOAT_EQ(list.pseudoStrength(), 0.5f);
    for (int i = 0; i < 5; ++i) list.ModifyChancesOnRoll(0);
    EXPECT_FLOAT_EQ(list.pseudoStrength(), 2);
    EXPECT_FLOAT_EQ(list.clusterStrength(), 0);
}

TEST_F(ChanceTest, WindowDropsTheOldestBeyondItsSize) {
    PseudoChancedList<char> list;
    list.Add('x', 0.5f);
    list.Add('y', 0.5f);
    list.ModifyChancesOnRoll(1);
    // Refresh is not called here, so the default window of 20 applies, and twenty further rolls
    // push out the single 1.
    for (int i = 0; i < 20; ++i) list.ModifyChancesOnRoll(0);
    EXPECT_EQ(list.pseudoList.size(), 20u);
    EXPECT_EQ(std::count(list.pseudoList.begin(), list.pseudoList.end(), 1), 0);
}

// Runs of five or more equal results in 4000 rolls of two even items.
int LongRuns(float tightness, double* shareOfFirst = nullptr) {
    // Seeding again on each call gives every tightness the same random sequence, so the streak
    // counts differ only through the tightness.
    engine::Random::InitState(99);
    PseudoChancedList<int> list;
    list.Refresh(20, tightness);
    list.Add(0, 1);
    list.Add(1, 1);
    list.Normalize();
    int longRuns = 0, run = 0, last = -1, zeros = 0;
    for (int i = 0; i < 4000; ++i) {
        int rolled = list.Roll();
        zeros += rolled == 0;
        run = rolled == last ? run + 1 : 1;
        last = rolled;
        // Counted at the moment a run reaches five, so a run of nine still adds one.
        longRuns += run == 5;
    }
    if (shareOfFirst) *shareOfFirst = zeros / 4000.0;
    return longRuns;
}

TEST_F(ChanceTest, TightnessSteersStreaks) {
    double share = 0;
    int tight = LongRuns(5, &share);
    int neutral = LongRuns(0);
    int clustered = LongRuns(-0.5f);
    // Breaking up streaks must not shift the overall odds away from even.
    EXPECT_NEAR(share, 0.5, 0.03);
    EXPECT_LT(tight, neutral) << "pulled towards the configured chances";
    EXPECT_GT(clustered, neutral) << "favouring the item just rolled";
}

TEST_F(ChanceTest, EmptyPseudoListFallsThrough) {
    PseudoChancedList<int> list;
    EXPECT_EQ(list.Roll(), 0);
    EXPECT_EQ(ErrorCount("Fallen Through!!"), 1);
}

// Arbitrator

TEST_F(ChanceTest, ArbitratorTurnsToTheCaseNotYetSeen) {
    PseudoRandomArbitrator arbitrator({{u'a', 0.5f}, {u'b', 0.5f}}, 1);
    char16_t first = arbitrator.Arbitrate();
    ASSERT_TRUE(first == u'a' || first == u'b');
    // After one draw the picked case has a share of 1 against the 0.5 asked for. Moving 0.5 by
    // that gap leaves it at 0, and the unseen case goes to 1 the same way.
    arbitrator.SetCurrentProbability();
    const auto& picked = arbitrator.data[first == u'a' ? 0 : 1];
    const auto& other = arbitrator.data[first == u'a' ? 1 : 0];
    EXPECT_FLOAT_EQ(picked.currentProbability, 0);
    EXPECT_FLOAT_EQ(other.currentProbability, 1);
    // Only a draw of exactly 0 could pick `a` again while its chance is 0.
    if (first == u'b')
        EXPECT_EQ(arbitrator.Arbitrate(), u'a');
    else
        EXPECT_EQ(arbitrator.Arbitrate(), u'b');
    EXPECT_FLOAT_EQ(arbitrator.totalOccurances, 2);
}

TEST_F(ChanceTest, ArbitratorWithTooLittleChanceFallsThrough) {
    PseudoRandomArbitrator arbitrator({{u'a', 0}}, 1);
    // The chances add up to 0, so no case can be reached. The fallback character is returned, and
    // the failed draw is not counted as an occurrence.
    EXPECT_EQ(arbitrator.Arbitrate(), u'?');
    EXPECT_EQ(ErrorCount("We are in trouble here!!"), 1);
    EXPECT_FLOAT_EQ(arbitrator.totalOccurances, 0);
}

// Chance keeper

TEST_F(ChanceTest, KeeperRollsOnlyAfterInit) {
    ChanceKeeper keeper;
    engine::GameObject& a = engine::CreateGameObject("a");
    engine::GameObject& b = engine::CreateGameObject("b");
    keeper.options = {{&a, 1}, {&b, 3}};
    EXPECT_FALSE(keeper.Roll());
    EXPECT_EQ(ErrorCount("Chance Manager not initialized..."), 1);

    // Init turns the options into the list and normalizes the weights, 1 and 3 becoming 0.25 and
    // 0.75. Until then Roll logs an error and returns null, even with options set.
    keeper.Init();
    EXPECT_THAT(keeper.clist->chancesOriginal, Pointwise(FloatNear(1e-6f), {0.25f, 0.75f}));
    EXPECT_EQ(keeper.clist->pseudoSize, 10);
    engine::GameObject* rolled = keeper.Roll().get();
    EXPECT_TRUE(rolled == &a || rolled == &b);
}

}  // namespace
}  // namespace KOVA::test
