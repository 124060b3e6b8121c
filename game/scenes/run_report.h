#pragma once
// Collects the outcome of every run in a session (the "run" trace records) and prints them
// as a table: level, outcome, coins picked up, tutu size, multiplier and seconds.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class RunReport {
  public:
    RunReport();
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    const std::vector<nlohmann::json>& outcomes() const { return outcomes_; }
    std::string Table() const;

  private:
    std::vector<nlohmann::json> outcomes_;
    int sink_ = -1;
};
