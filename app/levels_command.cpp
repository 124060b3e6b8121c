#include <cstdio>

#include "app/commands.h"

int RunLevels(const std::vector<std::string>&) {
    std::fprintf(stderr, "pirouette levels: no level format yet\n");
    return 1;
}
