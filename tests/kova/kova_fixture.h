#pragma once
// A fresh world per test, with the log captured and a plain owner component.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace KOVA::test {

// A component with no behaviour, for owning callbacks and routines.
struct Owner : engine::Behaviour<Owner> {};

class KovaTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int count, double step = kFrame) {
        for (int i = 0; i < count; ++i) world.Frame(step);
    }
    Owner& MakeOwner(const char* name = "owner") {
        return engine::CreateGameObject(name).AddComponent<Owner>();
    }
    int ErrorCount(std::string_view fragment) const {
        int count = 0;
        for (auto& line : log.lines())
            if (line.level == engine::LogLevel::Error &&
                line.text.find(fragment) != std::string::npos)
                ++count;
        return count;
    }
    int WarningCount(std::string_view fragment) const {
        int count = 0;
        for (auto& line : log.lines())
            if (line.level == engine::LogLevel::Warning &&
                line.text.find(fragment) != std::string::npos)
                ++count;
        return count;
    }

    engine::LogCapture log;
    engine::World world;
};

}  // namespace KOVA::test
