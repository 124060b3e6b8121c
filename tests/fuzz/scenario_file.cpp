// Scenario files: read and checked, or refused with a place and a reason.
#include <string>

#include "engine/sim/scenario.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    engine::ScenarioError error;
    auto scenario = engine::ParseScenario(std::string(fuzz::Text(data, size)), "fuzz.json", error);
    if (!scenario && (error.place.empty() || error.reason.empty())) __builtin_trap();
    // Every pattern a scenario accepted can be matched against any record.
    if (scenario) {
        nlohmann::json record = {{"ev", "x"}, {"t", 1.5}, {"n", "text"}, {"p", {{"a", 1}}}};
        for (const auto& pattern : scenario->expect) engine::Matches(pattern, record);
        for (const auto& pattern : scenario->expectNot) engine::Matches(pattern, record);
        if (scenario->stopWhen) engine::Matches(*scenario->stopWhen, record);
    }
    return 0;
}
