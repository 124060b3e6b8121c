#pragma once
// Drafts a level file from a seed and a difficulty, out of the registered track-object
// kinds, with spacing rules that keep it fair: every gap leaves a lane of ground, gaps on a
// path stand far enough apart to change lanes between them, nothing stands in a gap or
// right after a hop, and hazards never close the whole width. Difficulty follows the
// shipped ladder: difficulty 1 has the first level's gates, coins, rivals and ice, each
// step up to 15 brings in one challenge more, and the track grows narrower, its gaps more
// and longer and their lanes narrower all the way.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class LevelGenerator {
  public:
    struct Request {
        std::uint64_t seed = 1;
        float difficulty = 1;  // 1 (the first level) and up; 24 is the last shipped level
        float length = 0;      // units of track; 0: grows with the difficulty
    };

    // The challenges in the order the ladder brings them in, one step a difficulty;
    // difficulty n allows the first n steps.
    static const std::vector<std::vector<std::string>>& Challenges();

    static nlohmann::json Draft(const Request& request);
    // The level as a file: one line a path, a stretch or an object.
    static std::string Text(const nlohmann::json& level);
};
