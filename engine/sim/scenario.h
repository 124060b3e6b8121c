#pragma once
// A headless run described in JSON: what the world starts with, what the player does,
// when to stop and what the trace must show.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScenarioInput {
    enum class Kind { Down, Move, Up, Tap, Click, KeyDown, KeyUp, Screen, Pause };
    double at = 0;  // unscaled seconds since start-up
    // Instead of `at`: fed just before this frame (1 is the first), as a recording has it.
    std::optional<int> frame;
    Kind kind = Kind::Tap;
    float x = 0, y = 0;   // a point; for Screen the new size
    std::string target;   // UI object name for clicks, key name for keys
    bool paused = false;  // for Pause: the app goes to the background (true) or comes back
    // For Pause given as a number: seconds in the background, with no frame meanwhile,
    // then back.
    double pausedSeconds = 0;
};

// A pattern over trace records: every field given must match. A number may be given as
// {"min": a, "max": b}; an object value matches as a subset.
using TracePattern = nlohmann::json;
bool Matches(const TracePattern& pattern, const nlohmann::json& record);

struct Scenario {
    std::string file;
    std::string name;
    std::uint64_t seed = 1;
    double step = 1.0 / 60.0;
    // The length of each frame from the first, as a recording has them; `step` after them.
    std::vector<double> steps;
    int screenWidth = 1080, screenHeight = 1920;
    int startScene = 0;
    // The device's local time at start-up ("yyyy-MM-dd HH:mm:ss"); it then runs with the
    // run's real-time clock. Absent: the machine's clock.
    std::optional<std::string> localTime;
    nlohmann::json prefs = nlohmann::json::object();
    std::vector<ScenarioInput> inputs;  // by time, then the frame-stamped ones by frame
    bool autopilot = false;
    // Stop conditions: whichever comes first. A run always stops by maxSeconds.
    std::optional<double> stopAfterSeconds;
    std::optional<int> stopAfterFrames;
    std::optional<TracePattern> stopWhen;
    double stopGraceSeconds = 0;  // keep running this long after stopWhen matched
    double maxSeconds = 600;
    std::vector<TracePattern> expect;     // in this order
    std::vector<TracePattern> expectNot;  // never
    // Sections read by the services the game wires in ("kit", "worldTime", "http", ...).
    nlohmann::json sections = nlohmann::json::object();
};

struct ScenarioError {
    std::string file;
    std::string place;  // a JSON pointer such as /input/2/at, or line:column
    std::string reason;
    std::string Describe() const;
};

// Parses and checks a scenario; on failure nothing of it is returned.
std::optional<Scenario> LoadScenario(const std::string& path, ScenarioError& error);
std::optional<Scenario> ParseScenario(const std::string& text, const std::string& file,
                                      ScenarioError& error);

// Names of the extra sections a scenario may carry; others are rejected as typos.
void AllowScenarioSection(const std::string& name);

}  // namespace engine
