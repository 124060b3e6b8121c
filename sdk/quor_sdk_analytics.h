#pragma once
// The game's three level events, sent to the kit as analytics events and to GameAnalytics as
// progression events.
#include <optional>
#include <string>

#include "sdk/quor_adjust_info.h"
#include "sdk/quor_facebook_info.h"
#include "sdk/quor_firebase_info.h"
#include "sdk/quor_game_analytics_info.h"
#include "sdk/quor_sdk_configuretion_info.h"
#include "services/game_analytics.h"
#include "services/value.h"

namespace QuorSdk {

class QuorSdkAnalytics {
  public:
    // Event and parameter names of the level events.
    struct Key {
        static constexpr const char* level = "level";
        static constexpr const char* score = "score";
        static constexpr const char* rank = "rank";
        static constexpr const char* level_started = "level_started";
        static constexpr const char* level_complete = "level_complete";
        static constexpr const char* level_failed = "level_failed";
    };

    explicit QuorSdkAnalytics(const QuorSdkConfiguretionInfo& config);

    // A bonus level reports level -1. The score reaches only the kit.
    void LevelStarted(int level, const std::optional<services::Value>& score = std::nullopt);
    void LevelComplete(int level, const std::optional<services::Value>& score = std::nullopt);
    void LevelFailed(int level, const std::optional<services::Value>& score = std::nullopt);

    bool _isVeskKitIntegrated = false;
    const QuorSdkConfiguretionInfo* _quorSdkConfiguretionInfo;
    const QuorFacebookInfo* _quorFacebookInfo;
    const QuorAdjustInfo* _quorAdjustInfo;
    const QuorGameAnalyticsInfo* _quorGameAnalyticsInfo;
    const QuorFirebaseInfo* _quorFirebaseInfo;

  private:
    void LevelEvent(const char* eventName, GAProgressionStatus status, int level,
                    const std::optional<services::Value>& score);
};

}  // namespace QuorSdk
