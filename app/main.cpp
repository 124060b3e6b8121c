/*
 * Dispatches on the first argument to a sub-command function and returns that function's result as
 * the process exit status. The command word is stripped first, so a sub-command parses only its
 * own arguments. With no command, or an unknown one, the usage goes to standard error and the
 * status is 2; asked for by name, it goes to standard output with status 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/commands.h"
#include "render/launch_clock.h"

namespace {

// On standard output when asked for (status 0), else on standard error (status 2).
int Usage(std::FILE* to = stderr) {
    std::fprintf(to,
                 "usage: pirouette play [--data-dir DIR] [--level N] [--windowed WxH]\n"
                 "       pirouette play --scenario FILE [--shot T:FILE]...\n"
                 "       pirouette sim --scenario FILE [--trace OUT.jsonl] [--data-dir DIR]\n"
                 "       pirouette prefs list|get|set|delete [--data-dir DIR]\n"
                 "       pirouette levels check|report|render|generate ...\n"
                 "       pirouette sounds --out DIR\n"
                 "       pirouette report TRACE.jsonl --html OUT.html\n"
                 "       pirouette --version\n"
                 "Each command takes --help for its own options.\n");
    return to == stdout ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    render::MarkLaunch("main");
    if (argc < 2) return Usage();
    std::string command = argv[1];
    if (command == "--help" || command == "-h" || command == "help") return Usage(stdout);
    if (command == "--version") {
        std::printf("pirouette %s\n", PIROUETTE_VERSION);
        return 0;
    }
    // For `pirouette play --level 3` this leaves {"--level", "3"}. The argc check above guarantees
    // that argv + 2 does not pass argv + argc.
    std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "play") return RunPlay(args);
    if (command == "sim") return RunSim(args);
    if (command == "prefs") return RunPrefs(args);
    if (command == "levels") return RunLevels(args);
    if (command == "sounds") return RunSounds(args);
    if (command == "report") return RunTraceReport(args);
    return Usage();
}
