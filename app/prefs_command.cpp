#include <cstdio>

#include "app/commands.h"

int RunPrefs(const std::vector<std::string>&) {
    std::fprintf(stderr, "pirouette prefs: not available yet\n");
    return 1;
}
