#pragma once
// Where a trace record belongs in the report: which outside SDK received it, on which
// timeline lanes it is drawn, and the name it is counted under.
#include <string>
#include <string_view>
#include <vector>

#include "report/trace_reader.h"

namespace report {

// The outside SDKs in the order the report lists them.
const std::vector<std::string_view>& SdkNames();
// The timeline's lanes from top to bottom: one per outside SDK (the kit's two event
// streams apart), then the game's own.
const std::vector<std::string_view>& LaneNames();

// The SDK a record went to, or empty for the game's and engine's own records.
std::string_view SdkOf(const Record& record);
// The lanes a record is drawn on: one, or two for a kit event sent on both streams.
std::vector<std::string_view> LanesOf(const Record& record);
// What a record is counted under besides its `ev`: the event name, design event text,
// Adjust token or operation; empty when it has none.
std::string NameOf(const Record& record);

}  // namespace report
