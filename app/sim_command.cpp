#include <cstdio>

#include "app/commands.h"

int RunSim(const std::vector<std::string>&) { return 1; }
