#pragma once
// Records a session in the window as a scenario that plays it again: the start-up state
// (preferences, local time, seed, screen, the stand-ins' settings, the content it ran
// with), every input event with its frame, every frame's length, and the world-time
// service's replies. Expectations hold the session's scenes, preferences, runs, coins and
// design events, so a replay checks itself.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/frame_clock.h"

namespace engine {
class World;
class HttpRequest;
}  // namespace engine

class SessionRecorder {
  public:
    SessionRecorder(std::filesystem::path file, engine::World& world, const FrameClock& clock);
    ~SessionRecorder();
    SessionRecorder(const SessionRecorder&) = delete;
    SessionRecorder& operator=(const SessionRecorder&) = delete;

    // Just before the boot, with the store, the screen and the stand-ins set up: notes the
    // start-up state and starts the seed and the device's clock as a replay starts them.
    void Begin();
    // The session so far; false (logged) when the file cannot be written. Also done at
    // each scene load.
    bool Write();

  private:
    struct WorldTimeAsk {
        int frame = 0;         // the frame the request was made in
        nlohmann::json reply;  // null while unanswered
    };
    void OnRecord(const nlohmann::json& record);
    void OnFinished(const engine::HttpRequest& request);
    void AddInput(nlohmann::json entry);
    nlohmann::json Scenario() const;

    std::filesystem::path file_;
    engine::World& world_;
    const FrameClock& clock_;
    int system_ = 0, traceSink_ = -1;
    nlohmann::json start_;
    std::vector<double> steps_;
    std::vector<nlohmann::json> inputs_;
    std::vector<WorldTimeAsk> worldTime_;
    std::vector<nlohmann::json> expect_;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool writeFailed_ = false;
};
