/*
 * Boils trial outcomes down to one row per level and skill, prints rows, and checks them against
 * difficulty targets. Summarize fills in only the figures; file, name, level and skill are left
 * for the caller, and the printing and MissedTargets rely on them.
 */
#include "game/scenes/balance.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace {

// Keeps running sums, so no samples are stored. For 2, 4 and 6 the sums are 12 and 56, the mean is
// 4 and the spread sqrt((56 - 48) / 2) = 2. The clamp to zero catches rounding that would put a
// tiny negative number under the root.
struct Moments {
    double sum = 0, squares = 0;
    int count = 0;
    void Add(double x) { sum += x, squares += x * x, ++count; }
    double mean() const { return count ? sum / count : 0; }
    double spread() const {
        if (count < 2) return 0;
        double m = mean();
        return std::sqrt(std::max(0.0, (squares - count * m * m) / (count - 1)));
    }
};

// Cuts text off after 255 bytes, so rows are formatted one at a time. Values pass through C
// varargs: hand over strings as c_str().
std::string Format(const char* format, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// Success rate of one skill by regular level number.
std::map<int, double> Rates(const std::vector<BalanceRow>& rows, const std::string& skill) {
    std::map<int, double> rates;
    for (const BalanceRow& row : rows)
        if (row.skill == skill && !row.bonus()) rates[row.level] = row.successRate();
    return rates;
}

}  // namespace

BalanceRow Balance::Summarize(const std::vector<TrialOutcome>& runs) {
    BalanceRow row;
    row.runs = static_cast<int>(runs.size());
    Moments coins, tutu, multiplier, finished, all;
    for (const TrialOutcome& run : runs) {
        coins.Add(run.coins);
        all.Add(run.seconds);
        // Coins and the fallback time count failed runs too; the figures below come from finished
        // runs only.
        if (!run.success) continue;
        ++row.successes;
        tutu.Add(run.tutu);
        multiplier.Add(run.multiplier);
        finished.Add(run.seconds);
    }
    const Moments& seconds = finished.count ? finished : all;
    row.coinsMean = coins.mean(), row.coinsSpread = coins.spread();
    row.tutuMean = tutu.mean();
    row.multiplierMean = multiplier.mean();
    row.secondsMean = seconds.mean(), row.secondsSpread = seconds.spread();
    return row;
}

std::string Balance::Table(const std::vector<BalanceRow>& rows) {
    std::string out =
        "level  name                  skill    runs  success  coins        tutu  multiplier  "
        "seconds\n";
    for (const BalanceRow& row : rows)
        out += Format(
            "%5s  %-20.20s  %-7s  %4d  %5.0f %%  %5.1f ±%4.1f  %4.1f  %10.1f  %5.1f ±%4.1f\n",
            (row.bonus() ? "b" + std::to_string(row.level) : std::to_string(row.level)).c_str(),
            row.name.c_str(), row.skill.c_str(), row.runs, row.successRate(), row.coinsMean,
            row.coinsSpread, row.tutuMean, row.multiplierMean, row.secondsMean, row.secondsSpread);
    return out;
}

// Quotes inside a name are doubled, as CSV expects within a quoted field.
std::string Balance::Csv(const std::vector<BalanceRow>& rows) {
    std::string out =
        "level,file,skill,runs,success,coins_mean,coins_sd,tutu_mean,multiplier_mean,"
        "seconds_mean,seconds_sd,name\n";
    for (const BalanceRow& row : rows) {
        std::string name;
        for (char c : row.name) name += c == '"' ? "\"\"" : std::string(1, c);
        // The name last: a script splitting on commas reads the figures by position.
        out += Format("%d,%s,%s,%d,%.1f,%.2f,%.2f,%.2f,%.2f,%.2f,%.2f,\"%s\"\n", row.level,
                      row.file.c_str(), row.skill.c_str(), row.runs, row.successRate(),
                      row.coinsMean, row.coinsSpread, row.tutuMean, row.multiplierMean,
                      row.secondsMean, row.secondsSpread, name.c_str());
    }
    return out;
}

// Targets are checked independently and gaps in the data count as misses, so an empty list of rows
// does not pass.
std::vector<std::string> Balance::MissedTargets(const std::vector<BalanceRow>& rows) {
    std::vector<std::string> missed;
    // 1. No unfair level: the expert finishes every one, bonus levels too.
    bool anyExpert = false;
    for (const BalanceRow& row : rows) {
        if (row.skill != "expert") continue;
        anyExpert = true;
        if (row.successes < row.runs)
            missed.push_back(Format("expert fails %s in %d of %d runs", row.file.c_str(),
                                    row.runs - row.successes, row.runs));
    }
    if (!anyExpert) missed.push_back("no expert runs");
    // 2. A new player gets through the first three levels.
    std::map<int, double> careful = Rates(rows, "careful");
    for (int level = 1; level <= 3; ++level) {
        auto it = careful.find(level);
        if (it == careful.end())
            missed.push_back(Format("no careful runs of level %d", level));
        else if (it->second < 80)
            missed.push_back(
                Format("careful succeeds %.0f %% on level %d (below 80 %%)", it->second, level));
    }
    // 3. A steady curve for the casual player: from 85 % or more down to 40..70 % at the last
    //    level, falling on the whole, and no level more than 15 points harder than the next.
    std::map<int, double> casual = Rates(rows, "casual");
    // The curve needs two levels to have a slope, and the code below relies on first and last
    // being different entries.
    if (casual.size() < 2) {
        missed.push_back("fewer than two casual levels");
        return missed;
    }
    auto first = casual.begin(), last = std::prev(casual.end());
    if (first->second < 85)
        missed.push_back(Format("casual succeeds %.0f %% on level %d (below 85 %%)", first->second,
                                first->first));
    if (last->second < 40 || last->second > 70)
        missed.push_back(Format("casual succeeds %.0f %% on level %d (outside 40..70 %%)",
                                last->second, last->first));
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (auto [level, rate] : casual)
        n += 1, sx += level, sy += rate, sxx += level * level, sxy += level * rate;
    // This has the sign of the least-squares slope, whose divisor is positive for two or more
    // distinct levels. Rates of 90, 80 and 50 on levels 1 to 3 give 3 * 400 - 6 * 220 = -120, a
    // falling curve.
    if (n * sxy - sx * sy >= 0) missed.push_back("casual success does not fall with the level");
    for (auto it = casual.begin(); std::next(it) != casual.end(); ++it) {
        auto next = std::next(it);
        // Only a rise counts: 60 % on level 4 and 80 % on level 5 reports level 4, while a drop of
        // any size passes here. Neighbours are the levels present, so a missing number is bridged.
        if (next->second - it->second > 15)
            missed.push_back(
                Format("casual: level %d (%.0f %%) is more than 15 points harder "
                       "than level %d (%.0f %%)",
                       it->first, it->second, next->first, next->second));
    }
    return missed;
}
