#include "kova/time_string.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace KOVA {

std::string TimeString::FromSeconds_0toMAX(float seconds) {
    if (std::isnan(seconds)) seconds = 0;
    seconds = std::clamp(seconds, 0.0f, std::numeric_limits<float>::max());
    // Doubles hold every whole float exactly, so even the largest needs no overflow care.
    double total = std::nearbyint(static_cast<double>(seconds));
    double minutes = std::floor(total / 60);
    int rest = static_cast<int>(total - minutes * 60);
    char text[64];
    std::snprintf(text, sizeof text, "%.0f:%02d", minutes, rest);
    return text;
}

}  // namespace KOVA
