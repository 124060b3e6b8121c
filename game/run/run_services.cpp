/*
 * Keeps one shared set, built on first use; Reset overwrites it in place.
 */
#include "game/run/run_services.h"

RunServices& RunServices::Get() {
    static RunServices services;
    return services;
}

void RunServices::Reset() {
    Get() = RunServices();
}
