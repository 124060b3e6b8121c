#pragma once
// Whole minutes and seconds for timers: "2:05", "100:00".
#include <string>

namespace KOVA {

class TimeString {
  public:
    // Negative (and not-a-number) seconds show as 0:00; halves round to the even second.
    static std::string FromSeconds_0toMAX(float seconds);
};

}  // namespace KOVA
