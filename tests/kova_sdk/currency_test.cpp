/*
 * Checks balances that are kept in the stored preferences, first through a manager for a small
 * test enumeration and then through the stock currencies. A balance gets its stored setting on
 * first use, and from then on the stored value outranks any initial one. That makes order matter:
 * initial values, stored balances and the build type must all be in place before the first read.
 * Changes go through one call that refuses overspending and overflow and otherwise stores the new
 * balance and tells the listeners.
 */
#include "kova_sdk/currency.h"

#include <array>
#include <limits>
#include <string>
#include <vector>

#include "kova_sdk/currency_manager.h"
#include "tests/kova_sdk/kova_sdk_fixture.h"

namespace KOVA::test {

// The enumeration stands outside the unnamed namespace because its qualified name becomes part of
// the stored key.
enum class Coins { Coin0 = 0, Coin1 = 1 };
// The argument is not used; its type only selects this overload, which is found through the
// enumeration's namespace.
constexpr std::array<engine::EnumName<Coins>, 2> EnumNames(Coins) {
    return {{{Coins::Coin0, "Coin0"}, {Coins::Coin1, "Coin1"}}};
}

namespace {

using engine::PlayerPrefs;
using BuildType = SpecialBuildManager::BuildType;

// The key is BALANCE_, the enumeration's name and the value's name, so renaming either would cut
// players off from balances already stored.
constexpr const char* kCoin0Key = "BALANCE_KOVA.test.Coins_Coin0";

class CurrencyManagerTest : public KovaSdkTest {
  protected:
    CurrencyManager<Coins> coins;
};

TEST_F(CurrencyManagerTest, KeyNamesTheEnumerationAndTheValue) {
    coins.EnsureInit(Coins::Coin0, 0);
    EXPECT_EQ(coins.naturals.at(Coins::Coin0).idText, "Coin0");
    EXPECT_EQ(coins.naturals.at(Coins::Coin0).hardDataID, kCoin0Key);
    EXPECT_FALSE(PlayerPrefs::HasKey(kCoin0Key)) << "the setting is made on first use";
    EXPECT_EQ(coins.GetBalance(Coins::Coin0), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey(kCoin0Key));
}

TEST_F(CurrencyManagerTest, FirstInitialValueSticksAndStoredBalancesWin) {
    coins.EnsureInit(Coins::Coin0, 30);
    coins.EnsureInit(Coins::Coin0, 50);
    EXPECT_EQ(coins.GetBalance(Coins::Coin0), 30);
    // A read counts as first use and fixes the balance at 0, so the initial 80 offered afterwards
    // comes too late.
    EXPECT_EQ(coins.GetBalance(Coins::Coin1), 0) << "first touched by a read";
    coins.EnsureInit(Coins::Coin1, 80);
    EXPECT_EQ(coins.GetBalance(Coins::Coin1), 0);

    PlayerPrefs::SetInt(kCoin0Key, 12);
    // A second manager shares nothing with the first but the stored settings, so it stands for a
    // new launch: the stored 12 wins over the initial 30.
    CurrencyManager<Coins> relaunched;
    relaunched.EnsureInit(Coins::Coin0, 30);
    EXPECT_EQ(relaunched.GetBalance(Coins::Coin0), 12);
}

struct ChangeCase {
    const char* label;
    int start;
    int change;
    bool accepted;
    int after;
};

class CurrencyChangeTest : public CurrencyManagerTest,
                           public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CurrencyChangeTest, SpendsNeverGoBelowZero) {
    const ChangeCase& c = GetParam();
    coins.EnsureInit(Coins::Coin0, c.start);
    // This read makes the setting, so that its first write is not counted as one made by ChangeBy.
    coins.GetBalance(Coins::Coin0);
    int announced = 0;
    coins.AddListner_BalanceChanged(Coins::Coin0, [&] { ++announced; });
    int writesBefore = Writes(kCoin0Key);
    EXPECT_EQ(coins.ChangeBy(Coins::Coin0, c.change), c.accepted);
    EXPECT_EQ(coins.GetBalance(Coins::Coin0), c.after);
    EXPECT_EQ(PlayerPrefs::GetInt(kCoin0Key), c.after);
    EXPECT_EQ(announced, c.accepted ? 1 : 0);
    // A refused change neither writes nor announces, while an accepted change of 0 does both.
    EXPECT_EQ(Writes(kCoin0Key) - writesBefore, c.accepted ? 1 : 0);
}

constexpr int kMax = std::numeric_limits<int>::max();

// The limits are exact: 30 + (kMax - 30) is kMax and is accepted, while 31 + (kMax - 30) would
// overflow and is refused. The smallest int has no positive counterpart, so a spend must not be
// checked by negating it.
INSTANTIATE_TEST_SUITE_P(
    Changes, CurrencyChangeTest,
    ::testing::Values(ChangeCase{"Gain", 30, 20, true, 50},
                      ChangeCase{"SpendToZero", 30, -30, true, 0},
                      ChangeCase{"SpendPastZero", 30, -31, false, 30},
                      ChangeCase{"SpendFromZero", 0, -1, false, 0},
                      ChangeCase{"ZeroStillStoresAndAnnounces", 30, 0, true, 30},
                      ChangeCase{"LargestSpend", 30, std::numeric_limits<int>::min(), false, 30},
                      ChangeCase{"GainToTheLargestBalance", 30, kMax - 30, true, kMax},
                      ChangeCase{"GainPastTheLargestBalance", 31, kMax - 30, false, 31}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CurrencyManagerTest, SpendThatEmptiesTheBalanceThenFails) {
    coins.EnsureInit(Coins::Coin0, 30);
    EXPECT_TRUE(coins.ChangeBy(Coins::Coin0, -30));
    EXPECT_FALSE(coins.ChangeBy(Coins::Coin0, -1));
    EXPECT_EQ(coins.GetBalance(Coins::Coin0), 0);
}

TEST_F(CurrencyManagerTest, ACorruptNegativeBalanceCanStillBeRaised) {
    // The floor applies to spends only: -1 is refused, but a gain of 10 is accepted although the
    // result, -40, is still below zero.
    PlayerPrefs::SetInt(kCoin0Key, -50);
    EXPECT_FALSE(coins.ChangeBy(Coins::Coin0, -1));
    EXPECT_TRUE(coins.ChangeBy(Coins::Coin0, 10));
    EXPECT_EQ(coins.GetBalance(Coins::Coin0), -40);
}

TEST_F(CurrencyManagerTest, ListenersHearOnlyTheirCurrencyUntilRemoved) {
    std::vector<std::string> heard;
    // The returned number is the handle for removal and is used together with the same currency.
    int first = coins.AddListner_BalanceChanged(Coins::Coin0, [&] { heard.push_back("a"); });
    coins.AddListner_BalanceChanged(Coins::Coin0, [&] { heard.push_back("b"); });
    coins.AddListner_BalanceChanged(Coins::Coin1, [&] { heard.push_back("other"); });
    coins.ChangeBy(Coins::Coin0, 5);
    EXPECT_THAT(heard, ::testing::ElementsAre("a", "b"));
    coins.RemoveListner_BalanceChanged(Coins::Coin0, first);
    coins.ChangeBy(Coins::Coin0, 5);
    EXPECT_THAT(heard, ::testing::ElementsAre("a", "b", "b"));
    coins.ChangeBy(Coins::Coin1, 5);
    EXPECT_THAT(heard, ::testing::ElementsAre("a", "b", "b", "other"));
}

// The stock currencies under each kind of build.

class StockCurrencyTest : public KovaSdkTest {
  protected:
    void MakeBuild(BuildType type) {
        LoadScene(0, [type] {
            engine::CreateGameObject("special").AddComponent<SpecialBuildManager>().buildType =
                type;
        });
    }
};

struct BuildCase {
    const char* label;
    bool withManager;
    BuildType type;
    int cash;
    bool spendsIgnored;
};

class StockCurrencyBuildTest : public StockCurrencyTest,
                               public ::testing::WithParamInterface<BuildCase> {};

TEST_P(StockCurrencyBuildTest, StartingCashAndSpendingFollowTheBuild) {
    const BuildCase& c = GetParam();
    // The build must exist before the first balance is read, since that read fixes the starting
    // cash for good.
    if (c.withManager) MakeBuild(c.type);
    EXPECT_EQ(Currency::Balance(CurrencyType::CASH), c.cash);
    EXPECT_EQ(Currency::Balance(CurrencyType::LVL), 1);
    EXPECT_EQ(Currency::Balance(CurrencyType::XP), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("BALANCE_CurrencyType_CASH", -1), c.cash);
    EXPECT_EQ(PlayerPrefs::GetInt("BALANCE_CurrencyType_LVL", -1), 1);

    Currency::Transaction(CurrencyType::LVL, -1);
    // Marketing and QA builds ignore spends, so the level stays at 1 there; gains still count, as
    // the 10 cash below shows.
    EXPECT_EQ(Currency::Balance(CurrencyType::LVL), c.spendsIgnored ? 1 : 0);
    Currency::Transaction(CurrencyType::CASH, 10);
    EXPECT_EQ(Currency::Balance(CurrencyType::CASH), c.cash + 10);
    Currency::Transaction(CurrencyType::XP, -1);
    EXPECT_EQ(Currency::Balance(CurrencyType::XP), 0) << "a refused spend is silent";
}

// Having no manager differs from having one set to PRODUCTION: the first starts with 100 cash, the
// second with 0. The type in the Store row is not used.
INSTANTIATE_TEST_SUITE_P(
    Builds, StockCurrencyBuildTest,
    ::testing::Values(BuildCase{"Store", false, BuildType::PRODUCTION, 100, false},
                      BuildCase{"Production", true, BuildType::PRODUCTION, 0, false},
                      BuildCase{"Marketing", true, BuildType::VESK_MARKETING, 5000, true},
                      BuildCase{"Qa", true, BuildType::VESK_QA, 5000, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StockCurrencyTest, StoredCashOutlivesTheBuildBonus) {
    // The balance is stored before the build is made, so the 5000 of a QA build must not replace
    // it.
    PlayerPrefs::SetInt("BALANCE_CurrencyType_CASH", 42);
    MakeBuild(BuildType::VESK_QA);
    EXPECT_EQ(Currency::Balance(CurrencyType::CASH), 42);
}

}  // namespace
}  // namespace KOVA::test
