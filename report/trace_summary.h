#pragma once
// The counts a publisher's QA engineer asks of a run: what each SDK received, how the ad
// requests ended, what was paid and shown, and how long each scene lasted.
#include <string>
#include <vector>

#include "report/trace_reader.h"

namespace report {

struct TraceSummary {
    struct SdkCount {
        std::string sdk;
        int count = 0;
    };
    struct NameCount {
        std::string sdk, ev, name;
        int count = 0;
    };
    struct AdOutcome {
        std::string format, outcome;
        int count = 0;
    };
    struct SceneTime {
        int index = 0;
        std::string name;
        int visits = 0;
        double seconds = 0;
    };

    int records = 0;
    double seconds = 0;                 // the last record's time
    std::vector<SdkCount> perSdk;       // every SDK, in the report's order
    std::vector<NameCount> perName;     // records that reached an SDK, by SDK, ev, name
    std::vector<AdOutcome> adRequests;  // `kit.ad` by format and the kit's answer
    int rewardsPaid = 0;                // reward notifications of the ad network
    int interstitialsShown = 0;         // interstitials displayed
    std::vector<SceneTime> scenes;      // in order of first load
};

// A scene lasts from its `scene` record to the next one, the last until the last record.
TraceSummary Summarize(const std::vector<Record>& records);

}  // namespace report
