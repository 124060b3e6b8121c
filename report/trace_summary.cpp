/*
 * Reduces a run to its counts in one pass over the records, relying on SdkOf and NameOf to
 * classify them. Names and ad outcomes gather in sorted maps and are copied to the summary at the
 * end, so their order does not depend on the trace. Scene time is added when the next scene record
 * shows where the previous one ended.
 */
#include "report/trace_summary.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "report/trace_lanes.h"

namespace report {
namespace {

std::string Text(const Record& record, const char* key) {
    auto it = record.find(key);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

double Time(const Record& record) {
    auto it = record.find("t");
    return it != record.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Position in SdkNames, or the list's size for an unknown name, so use it as an index only with
// names from SdkOf.
std::size_t SdkRank(const std::string& sdk) {
    const auto& names = SdkNames();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), sdk) - names.begin());
}

// A scene loaded again adds to its existing entry, while a new one is appended, which keeps the
// order of first load.
void AddSceneTime(TraceSummary& summary, const Record& scene, double until) {
    int index = scene.value("index", 0);
    std::string name = Text(scene, "name");
    auto it = std::find_if(summary.scenes.begin(), summary.scenes.end(),
                           [&](const auto& s) { return s.index == index && s.name == name; });
    if (it == summary.scenes.end()) it = summary.scenes.insert(summary.scenes.end(), {index, name});
    it->visits += 1;
    it->seconds += until - Time(scene);
}

}  // namespace

TraceSummary Summarize(const std::vector<Record>& records) {
    TraceSummary summary;
    summary.records = static_cast<int>(records.size());
    // Seeding every SDK at zero shows those that received nothing and makes SdkRank a valid index
    // into perSdk.
    for (auto sdk : SdkNames()) summary.perSdk.push_back({std::string(sdk), 0});
    // Keyed by rank instead of name, so iteration follows the report's SDK order, not the
    // alphabet.
    std::map<std::tuple<std::size_t, std::string, std::string>, int> names;
    std::map<std::pair<std::string, std::string>, int> ads;
    // Points into `records`, which must not change during the loop.
    const Record* scene = nullptr;
    for (const Record& record : records) {
        summary.seconds = std::max(summary.seconds, Time(record));
        std::string ev = Text(record, "ev");
        if (std::string sdk(SdkOf(record)); !sdk.empty()) {
            summary.perSdk[SdkRank(sdk)].count += 1;
            names[{SdkRank(sdk), ev, NameOf(record)}] += 1;
        }
        if (ev == "kit.ad") {
            std::string outcome;
            if (auto answer = record.find("answer"); answer != record.end() && answer->is_object())
                outcome = Text(*answer, "outcome");
            // A request without an answer is still counted, under an empty outcome.
            ads[{Text(record, "format"), outcome}] += 1;
        } else if (ev == "kit.ad.notify") {
            std::string kind = Text(record, "kind");
            if (kind == "reward") summary.rewardsPaid += 1;
            if (kind == "displayed" && Text(record, "format") == "interstitial")
                summary.interstitialsShown += 1;
        } else if (ev == "scene") {
            if (scene) AddSceneTime(summary, *scene, Time(record));
            scene = &record;
        }
    }
    // No later scene closes the last one. With scenes at 0 and 4 and the last record at 10, they
    // get 4 and 6 seconds.
    if (scene) AddSceneTime(summary, *scene, summary.seconds);
    for (const auto& [key, count] : names) {
        const auto& [rank, ev, name] = key;
        summary.perName.push_back({std::string(SdkNames()[rank]), ev, name, count});
    }
    for (const auto& [key, count] : ads)
        summary.adRequests.push_back({key.first, key.second, count});
    return summary;
}

}  // namespace report
