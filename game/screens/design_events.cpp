/*
 * Passes the text to the designEvent callback, or drops it when none is set.
 */
#include "game/screens/design_events.h"

#include "game/run/run_services.h"

void SendDesignEvent(const std::string& text) {
    if (auto& send = RunServices::Get().designEvent) send(text);
}
