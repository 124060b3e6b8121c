/*
 * Sends level start, complete and fail events for level 1 to the kit wrapper's analytics front,
 * and does nothing while that front is unset.
 */
#include "sdk/quor_game_analytics.h"

#include "sdk/quor_vesk_kit_wrapper.h"

using QuorSdk::QuorVeskKitWrapper;

void QuorGameAnalytics::InvokeLevelStart() {
    if (QuorVeskKitWrapper::Analytics) QuorVeskKitWrapper::Analytics->LevelStarted(1);
}

void QuorGameAnalytics::InvokeLevelComplete() {
    if (QuorVeskKitWrapper::Analytics) QuorVeskKitWrapper::Analytics->LevelComplete(1);
}

void QuorGameAnalytics::InvokeLevelFailed() {
    if (QuorVeskKitWrapper::Analytics) QuorVeskKitWrapper::Analytics->LevelFailed(1);
}
