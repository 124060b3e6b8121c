/*
 * Runs `pirouette levels`: the first argument picks the sub-command and the rest is handed on to
 * it. The check is done here by loading the files one after another and printing what the loader
 * reports, while report, render and generate are called through their own functions. The list of
 * files to work on comes from a helper that the report shares, so both fall back to the same
 * shipped levels when no file is named.
 */
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/levels_commands.h"
#include "app/options.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/level_loader.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int LevelsUsage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette levels check [FILES]\n"
                 "       pirouette levels report [FILES] [--skill S[,S...]] [--runs N] "
                 "[--csv OUT] [--targets]\n"
                 "       pirouette levels render FILE --png OUT [--pixels-per-unit N]\n"
                 "       pirouette levels generate --seed N --difficulty D [--length L] "
                 "--out FILE\n"
                 "       (no files: every level of the game's levels folder)\n");
    return to == stdout ? 0 : 2;
}

// Checks level files as the game would load them: each problem is printed with the file,
// the place in it and the reason. Exit status 0 when every file is good, 1 otherwise.
int RunLevelsCheck(const std::vector<std::string>& args) {
    std::vector<std::filesystem::path> files = LevelFilesOrShipped(args);
    if (files.empty()) return 1;
    int bad = 0;
    for (const auto& file : files) {
        std::vector<LevelError> errors;
        if (LevelLoader::LoadFile(file, errors)) {
            std::printf("%s: ok\n", file.string().c_str());
            continue;
        }
        // A bad file doesn't stop the loop, so one run shows the problems of the whole list.
        ++bad;
        for (const LevelError& error : errors)
            std::fprintf(stderr, "%s\n", error.Describe().c_str());
    }
    return bad == 0 ? 0 : 1;
}

}  // namespace

std::vector<std::filesystem::path> LevelFilesOrShipped(const std::vector<std::string>& named) {
    std::vector<std::filesystem::path> files(named.begin(), named.end());
    // Named files are returned as given, without looking whether they exist; a missing one comes
    // up when it is loaded.
    if (!files.empty()) return files;
    GameScenes::Catalogue catalogue = GameScenes::Find(GameScenes::LevelsFolder());
    files = catalogue.levels;
    for (const auto& [index, file] : catalogue.bonus) files.push_back(file);
    if (files.empty())
        std::fprintf(stderr, "pirouette levels: no level files in %s\n",
                     GameScenes::LevelsFolder().string().c_str());
    return files;
}

int RunLevels(const std::vector<std::string>& args) {
    if (args.empty()) return LevelsUsage();
    std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is looked for after the sub-command's name, so `levels check --help` prints the usage
    // instead of loading a file called "--help".
    if (args[0] == "check") return HelpAsked(rest) ? LevelsUsage(stdout) : RunLevelsCheck(rest);
    if (args[0] == "report") return RunLevelsReport(rest);
    if (args[0] == "render") return RunLevelsRender(rest);
    if (args[0] == "generate") return RunLevelsGenerate(rest);
    // Reached by an unknown sub-command, and by `levels --help`, where the help option itself
    // stands in the sub-command's place.
    return LevelsUsage(HelpAsked(args) ? stdout : stderr);
}
