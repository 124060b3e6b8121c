/*
 * Turns each level start, completion or failure into one Vesk event and one GameAnalytics
 * progression event. The three public methods only choose the event name and status; LevelEvent
 * does the rest. The constructor loads the settings and keeps a pointer to the configuration,
 * which must outlive this object.
 */
#include "sdk/quor_sdk_analytics.h"

#include "engine/resources/resources.h"
#include "sdk/quor_game_analytics_wrapper.h"
#include "services/vesk_analytics.h"

namespace QuorSdk {

QuorSdkAnalytics::QuorSdkAnalytics(const QuorSdkConfiguretionInfo& config)
    : _quorSdkConfiguretionInfo(&config),
      _quorFacebookInfo(
          &engine::Resources::Load<QuorFacebookInfo>(QuorFacebookInfo::kResourcePath)),
      _quorAdjustInfo(&engine::Resources::Load<QuorAdjustInfo>(QuorAdjustInfo::kResourcePath)),
      _quorGameAnalyticsInfo(
          &engine::Resources::Load<QuorGameAnalyticsInfo>(QuorGameAnalyticsInfo::kResourcePath)),
      _quorFirebaseInfo(
          &engine::Resources::Load<QuorFirebaseInfo>(QuorFirebaseInfo::kResourcePath)) {
    _isVeskKitIntegrated = true;
}

void QuorSdkAnalytics::LevelStarted(int level, const std::optional<services::Value>& score) {
    LevelEvent(Key::level_started, GAProgressionStatus::Start, level, score);
}

void QuorSdkAnalytics::LevelComplete(int level, const std::optional<services::Value>& score) {
    LevelEvent(Key::level_complete, GAProgressionStatus::Complete, level, score);
}

void QuorSdkAnalytics::LevelFailed(int level, const std::optional<services::Value>& score) {
    LevelEvent(Key::level_failed, GAProgressionStatus::Fail, level, score);
}

void QuorSdkAnalytics::LevelEvent(const char* eventName, GAProgressionStatus status, int level,
                                  const std::optional<services::Value>& score) {
    // The kit-wide switch is checked first, so turning it off stops both destinations.
    if (!_quorSdkConfiguretionInfo->logAnalyticsEvent) return;
    // The level is always sent; a score is added only if it is given and not absent, and goes
    // under the rank key while _isVeskKitIntegrated is true.
    services::Dictionary eventParams{{Key::level, level}};
    if (score && !score->IsAbsent())
        eventParams.Set(_isVeskKitIntegrated ? Key::rank : Key::score, *score);
    VeskKit::Analytics::LogEvent(eventName, eventParams);
    // The wrapper may not exist yet, and then only Vesk gets the event. The -1 selects the form
    // without a score: level 3 with world index 1 is sent as "world1", "level3".
    if (QuorGameAnalyticsWrapper* analytics = QuorGameAnalyticsWrapper::Instance.get())
        analytics->ProgressionEvents(status, level, _quorGameAnalyticsInfo->DefaultWorldIndex(),
                                     -1);
}

}  // namespace QuorSdk
