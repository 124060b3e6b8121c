#pragma once
// A fresh world with the stand-ins reset, its trace and log captured.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/core/world.h"
#include "services/services.h"

namespace services::test {

class ServicesTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    ServicesTest() { ResetAll(); }
    ~ServicesTest() override { ResetAll(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(kFrame);
    }
    // Frames until `seconds` of real time have passed since start-up.
    void RunUntil(double seconds) {
        while (engine::Time::realtimeSinceStartup() + 1e-6 < seconds) world.Frame(kFrame);
    }
    void Configure(const nlohmann::json& sections) {
        auto problems = services::Configure(sections);
        ASSERT_TRUE(problems.empty()) << problems.front();
    }
    // The trace records of `ev` without their stamps, for whole-record comparisons.
    std::vector<nlohmann::json> Records(const std::string& ev) const {
        std::vector<nlohmann::json> out;
        for (auto record : trace.Of(ev)) {
            record.erase("t");
            record.erase("f");
            record.erase("ev");
            out.push_back(record);
        }
        return out;
    }
    nlohmann::json Last(const std::string& ev) const {
        auto records = Records(ev);
        return records.empty() ? nlohmann::json() : records.back();
    }

    engine::LogCapture log;
    engine::TraceCapture trace;
    engine::World world;
};

}  // namespace services::test
