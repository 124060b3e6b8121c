#pragma once
// Design events of the screens and the shop, sent through the run's GameAnalytics seam so
// they reach the same place as the director's own.
#include <string>

void SendDesignEvent(const std::string& text);
