#pragma once
// A world with a recorder component that logs every hook it receives.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine::test {

class CoreTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int count, double step = kFrame) {
        for (int i = 0; i < count; ++i) world.Frame(step);
    }
    // Declared before the world: hooks still write here while the world shuts down.
    std::vector<std::string> calls;
    LogCapture log;
    World world;
};

// Appends "<name>.<Hook>" to a shared list for every hook call.
class Recorder : public Behaviour<Recorder> {
  public:
    Recorder() = default;
    Recorder(std::vector<std::string>* out, std::string name, bool recordSteps = false)
        : out_(out), name_(std::move(name)), recordSteps_(recordSteps) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordSteps_) Note("FixedUpdate");
    }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (out_) out_->push_back(name_ + "." + hook);
    }
    std::vector<std::string>* out_ = nullptr;
    std::string name_;
    bool recordSteps_ = false;
};

}  // namespace engine::test
