/*
 * Builds a pseudo-random list from the configured options and rolls it. Init always starts from a
 * new list, so options edited later count only after another Init.
 */
#include "kova/chance_keeper.h"

#include "engine/core/log.h"

namespace KOVA {

void ChanceKeeper::Init() {
    clist.emplace();
    clist->Refresh(pseudoSize, pseudoStrength);
    for (const auto& option : options) clist->Add(option.element, option.chance);
    clist->Normalize();
}

engine::Ref<engine::GameObject> ChanceKeeper::Roll() {
    if (!clist) {
        engine::Log::Error("Chance Manager not initialized...");
        return {};
    }
    return clist->Roll();
}

}  // namespace KOVA
