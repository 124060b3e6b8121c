/*
 * Answers the network's start-up question from the current world's kit state and leaves a trace
 * when the debugger is asked for.
 */
#include "services/max_sdk.h"

#include "engine/core/trace.h"
#include "services/kit_state.h"
#include "services/world_state.h"

std::string MaxSdkBase::Reward::ToString() const {
    return "Reward: " + std::to_string(Amount) + " " + Label;
}

bool MaxSdk::IsInitialized() {
    return services::detail::Current<services::KitState>().ready();
}

void MaxSdk::ShowMediationDebugger() {
    engine::Trace::Emit("max.debugger");
}
