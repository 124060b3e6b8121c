#pragma once
// A run report as one self-contained HTML page: the summary tables, and a timeline with a
// lane per outside SDK and for the game's scenes, screens, design events, coins and
// preferences, where each record is a mark that shows its fields when selected.
#include <string>
#include <vector>

#include "report/trace_reader.h"

namespace report {

// `source` names the run (a trace file or a scenario) in the page's heading.
std::string RenderHtmlReport(const std::vector<Record>& records, const std::string& source);

// False, with `error` naming the file and the reason, when the page cannot be written.
bool WriteHtmlReport(const std::vector<Record>& records, const std::string& source,
                     const std::string& path, std::string& error);

}  // namespace report
