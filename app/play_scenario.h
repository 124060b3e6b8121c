#pragma once
// `pirouette play --scenario FILE`: a scenario played in the window frame for frame as
// `pirouette sim` plays it, each frame drawn, with pictures saved at given scenario times.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScenarioShot {
    double at = 0;  // scenario seconds (unscaled, since start-up)
    std::string file;
};

// "T:FILE" with T a number of seconds from 0; nothing for anything else.
std::optional<ScenarioShot> ParseShot(std::string_view text);

struct PlayScenarioRequest {
    std::string scenarioPath;
    std::optional<std::string> dataDir;  // absent: a scratch folder, removed afterwards
    bool fresh = false;
    std::optional<std::string> tracePath;
    std::optional<int> frames;              // stop after this many
    std::optional<std::string> screenshot;  // the last frame, with frames
    std::vector<ScenarioShot> shots;
    bool offscreen = false;
    bool desktopGl = false;
};

// The process exit status: 0 when the run ended and its expectations held (or it stopped
// after its last picture), 1 when a picture or the window failed or an expectation was
// unmet, 2 for a malformed scenario.
int PlayScenario(const PlayScenarioRequest& request);
