#pragma once
// Reads a trace file (JSON Lines) with each record's fields in their written order.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace report {

using Record = nlohmann::ordered_json;

// Nothing on failure, with `error` as "<file>: line N: <reason>" (or "<file>: <reason>").
// Blank lines are skipped.
std::optional<std::vector<Record>> ReadTrace(const std::string& path, std::string& error);

}  // namespace report
