// `pirouette levels generate`: drafts a level from a seed and a difficulty, checks it as the
// game loads levels, and proves it fair by having the expert model play it; a draft the
// expert fails is thrown away and the next one drafted.
#include <cstdio>
#include <fstream>
#include <string>

#include "app/levels_commands.h"
#include "app/options.h"
#include "game/scenes/level_generator.h"
#include "game/scenes/level_loader.h"
#include "game/scenes/level_trial.h"

namespace {

constexpr int kAttempts = 25;
constexpr int kProofRuns = 20;

// On standard output when asked for (status 0), else on standard error (status 2).
int GenerateUsage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette levels generate --seed N --difficulty D [--length L] --out "
                 "FILE\n"
                 "       D: 1 (like the first level) and up; 24 like the last\n");
    return to == stdout ? 0 : 2;
}

}  // namespace

int RunLevelsGenerate(const std::vector<std::string>& args) {
    // 1. Options.
    if (HelpAsked(args)) return GenerateUsage(stdout);
    Options options(args);
    auto seedText = options.Value("--seed");
    auto difficultyText = options.Value("--difficulty");
    auto lengthText = options.Value("--length");
    auto out = options.Value("--out");
    if (!options.error().empty() || !options.rest().empty() || !seedText || !difficultyText || !out)
        return GenerateUsage();
    LevelGenerator::Request request;
    try {
        request.seed = std::stoull(*seedText);
        request.difficulty = std::stof(*difficultyText);
        if (lengthText) request.length = std::stof(*lengthText);
    } catch (...) {
        return GenerateUsage();
    }
    if (request.difficulty < 1 || request.difficulty > 40 || request.length < 0) {
        std::fprintf(stderr,
                     "pirouette levels generate: --difficulty runs from 1 to 40, "
                     "--length is a number of units\n");
        return 2;
    }

    // 2. Draft after draft until one is accepted by the checker and the expert.
    const AutopilotSkill& expert = *AutopilotSkill::Named("expert");
    std::uint64_t seed = request.seed;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        LevelGenerator::Request draft = request;
        draft.seed = seed * 1000 + static_cast<std::uint64_t>(attempt);
        std::string text = LevelGenerator::Text(LevelGenerator::Draft(draft));
        std::vector<LevelError> errors;
        auto level = LevelLoader::Parse(text, *out, errors);
        if (!level) {
            // The drafter's own fault: report it rather than hide it behind a retry.
            for (const LevelError& error : errors)
                std::fprintf(stderr, "draft %d: %s\n", attempt + 1, error.Describe().c_str());
            return 1;
        }
        int falls = 0;
        for (int run = 0; run < kProofRuns; ++run)
            falls +=
                !LevelTrial::Play(*level, expert, 1000 + static_cast<std::uint64_t>(run)).success;
        if (falls > 0) {
            std::fprintf(stderr, "draft %d: the expert fell in %d of %d runs; drafting again\n",
                         attempt + 1, falls, kProofRuns);
            continue;
        }
        std::ofstream file(*out);
        file << text;
        if (!file) {
            std::fprintf(stderr, "pirouette levels generate: cannot write %s\n", out->c_str());
            return 1;
        }
        std::printf("%s: draft %d, %zu objects, the expert finished %d of %d runs\n", out->c_str(),
                    attempt + 1, level->objects.size(), kProofRuns, kProofRuns);
        return 0;
    }
    std::fprintf(stderr, "pirouette levels generate: no fair draft in %d attempts\n", kAttempts);
    return 1;
}
