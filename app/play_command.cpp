#include <cstdio>

#include "app/commands.h"

int RunPlay(const std::vector<std::string>&) {
    std::fprintf(stderr, "pirouette play: the window and renderer are not built yet\n");
    return 1;
}
