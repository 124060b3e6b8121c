/*
 * Checks how balance figures are judged, summarized and written out, without playing a level. A
 * hand-made ladder of success counts meets every target, and the tests spoil one count at a time
 * to see exactly one complaint. Further tests cover a ladder that grows easier, the means over a
 * few trial outcomes, and the quoting in a CSV line.
 */
#include "game/scenes/balance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the default of 20 runs, one success is worth 5 %, so the counts below turn into round
// percentages. Levels above 50 get the bonus file name, which the messages about the expert
// repeat.
BalanceRow Row(int level, const std::string& skill, int successes, int runs = 20) {
    BalanceRow row;
    row.level = level;
    row.file = (level > 50 ? "bonus_" : "level_") + std::to_string(level) + ".json";
    row.skill = skill;
    row.runs = runs;
    row.successes = successes;
    return row;
}

// Five levels meeting every target: casual from 90 % down to 55 % with a breather at 4.
std::vector<BalanceRow> GoodLadder() {
    std::vector<BalanceRow> rows;
    // Out of 20 runs these are 90, 80, 65, 75 and 55 %. The rise from level 3 to 4 is 10 points,
    // within the 15 allowed for a breather.
    int casual[] = {18, 16, 13, 15, 11};
    for (int level = 1; level <= 5; ++level) {
        rows.push_back(Row(level, "expert", 20));
        // Careful players reach 85 % on the first three levels and only 40 % on the last two, yet
        // the ladder passes, so their target does not cover levels 4 and 5.
        rows.push_back(Row(level, "careful", level <= 3 ? 17 : 8));
        rows.push_back(Row(level, "casual", casual[level - 1]));
    }
    rows.push_back(Row(51, "expert", 20));
    return rows;
}

// Changes the rows that match both level and skill; a pair that is not in the ladder changes
// nothing.
void Set(std::vector<BalanceRow>& rows, int level, const std::string& skill, int successes) {
    for (BalanceRow& row : rows)
        if (row.level == level && row.skill == skill) row.successes = successes;
}

TEST(BalanceTest, AGoodLadderMeetsEveryTarget) {
    EXPECT_TRUE(Balance::MissedTargets(GoodLadder()).empty());
}

TEST(BalanceTest, EachMissedTargetIsNamed) {
    struct Case {
        int level;
        const char* skill;
        int successes;
        const char* missed;
    } cases[] = {
        {3, "expert", 19, "expert fails level_3.json in 1 of 20 runs"},
        {51, "expert", 0, "expert fails bonus_51.json"},
        {2, "careful", 15, "careful succeeds 75 % on level 2"},
        {1, "casual", 16, "casual succeeds 80 % on level 1 (below 85 %)"},
        {5, "casual", 15, "casual succeeds 75 % on level 5 (outside 40..70 %)"},
        {5, "casual", 7, "casual succeeds 35 % on level 5 (outside 40..70 %)"},
        // 65 % then 50 % then 75 %: level 3 is 25 points harder than the breather after it.
        {4, "casual", 18, "level 3 (65 %) is more than 15 points harder than level 4 (90 %)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.skill) + " " + std::to_string(c.level));
        std::vector<BalanceRow> rows = GoodLadder();
        Set(rows, c.level, c.skill, c.successes);
        std::vector<std::string> missed = Balance::MissedTargets(rows);
        // Exactly one message is required, so each changed count must leave the neighbouring
        // targets met. Level 1 at 80 %, for example, misses its own floor but is still no harder
        // than level 2.
        ASSERT_EQ(missed.size(), 1u) << (missed.empty() ? "" : missed[0]);
        EXPECT_NE(missed[0].find(c.missed), std::string::npos) << missed[0];
    }
}

TEST(BalanceTest, ALadderThatDoesNotFallOnTheWholeIsMissed) {
    // 85 40 55 70 70: the ends are right and no step up exceeds 15 points, but past the
    // second level it only grows easier.
    std::vector<BalanceRow> rows;
    // The steps up are 15, 15 and 0 points. A rise of exactly 15 is still allowed, so only the
    // check on the ladder as a whole can complain.
    int casual[] = {17, 8, 11, 14, 14};
    for (int level = 1; level <= 5; ++level) {
        rows.push_back(Row(level, "expert", 20));
        rows.push_back(Row(level, "careful", 20));
        rows.push_back(Row(level, "casual", casual[level - 1]));
    }
    std::vector<std::string> missed = Balance::MissedTargets(rows);
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0], "casual success does not fall with the level");
}

TEST(BalanceTest, SummarizesFiguresOverFinishedRuns) {
    std::vector<TrialOutcome> runs = {
        {.ended = true, .success = true, .coins = 10, .tutu = 4, .multiplier = 8, .seconds = 30},
        {.ended = true, .success = true, .coins = 14, .tutu = 2, .multiplier = 6, .seconds = 32},
        {.ended = true, .success = false, .coins = 3, .tutu = 1, .seconds = 9},
    };
    // Coins are averaged over all three runs: (10 + 14 + 3) / 3 = 9. Tutu, multiplier and seconds
    // count the two successes only, so seconds give (30 + 32) / 2 = 31 and the failed run's 9 does
    // not pull them down.
    BalanceRow row = Balance::Summarize(runs);
    EXPECT_EQ(row.runs, 3);
    EXPECT_EQ(row.successes, 2);
    EXPECT_NEAR(row.successRate(), 66.67, 0.01);
    EXPECT_DOUBLE_EQ(row.coinsMean, 9);
    // The spread is the sample deviation: the squares 1, 25 and 36 add up to 62, divided by 3 - 1
    // gives 31, and the root of that is 5.568.
    EXPECT_DOUBLE_EQ(row.coinsSpread, 5.5677643628300219);
    EXPECT_DOUBLE_EQ(row.tutuMean, 3);
    EXPECT_DOUBLE_EQ(row.multiplierMean, 7);
    EXPECT_DOUBLE_EQ(row.secondsMean, 31);
}

TEST(BalanceTest, CsvQuotesNames) {
    BalanceRow row = Row(1, "casual", 10);
    // The name holds both a comma and quotes. The field must be wrapped in quotes, with each inner
    // quote doubled, or the comma would split it into two columns.
    row.name = "The \"big\" one, again";
    std::string csv = Balance::Csv({row});
    EXPECT_NE(csv.find("1,level_1.json,casual,20,50.0,0.00,0.00,0.00,0.00,0.00,0.00,"
                       "\"The \"\"big\"\" one, again\"\n"),
              std::string::npos)
        << csv;
}

}  // namespace
