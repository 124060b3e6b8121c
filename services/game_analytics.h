#pragma once
// GameAnalytics: design, progression and ad events, the ad timers and custom dimension 01.
#include <cstdint>
#include <string>
#include <string_view>

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };

enum class GAAdAction {
    Undefined = 0,
    Clicked = 1,
    Show = 2,
    FailedShow = 3,
    RewardReceived = 4,
    Request = 5,
    Loaded = 6,
};

enum class GAAdType {
    Undefined = 0,
    Video = 1,
    RewardedVideo = 2,
    Playable = 3,
    Interstitial = 4,
    OfferWall = 5,
    Banner = 6,
};

// Any integer code converts; the named ones are GameAnalytics' own.
enum class GAAdError : int {
    Undefined = 0,
    Unknown = 1,
    Offline = 2,
    NoFill = 3,
    InternalError = 4,
    InvalidRequest = 5,
    UnableToPrecache = 6,
};

std::string_view GAProgressionStatusName(GAProgressionStatus status);
std::string_view GAAdActionName(GAAdAction action);
std::string_view GAAdTypeName(GAAdType type);

// The answers to the tracking-authorisation request, in the order the platform lists them.
class IGameAnalyticsATTListener {
  public:
    virtual ~IGameAnalyticsATTListener() = default;
    virtual void GameAnalyticsATTListenerNotDetermined() = 0;
    virtual void GameAnalyticsATTListenerRestricted() = 0;
    virtual void GameAnalyticsATTListenerDenied() = 0;
    virtual void GameAnalyticsATTListenerAuthorized() = 0;
};

// Events sent before Initialize are traced with "dropped": true and a warning, as the SDK
// drops them.
class GameAnalytics {
  public:
    static void Initialize();
    static bool IsInitialized();

    static void NewDesignEvent(const std::string& eventName);
    static void NewDesignEvent(const std::string& eventName, float eventValue);

    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    int score);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02, int score);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02,
                                    const std::string& progression03);
    static void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01,
                                    const std::string& progression02,
                                    const std::string& progression03, int score);

    static void NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                           const std::string& adPlacement);
    // `duration` in milliseconds, as StopTimer returns it.
    static void NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                           const std::string& adPlacement, std::int64_t duration);
    static void NewAdEvent(GAAdAction adAction, GAAdType adType, const std::string& adSdkName,
                           const std::string& adPlacement, GAAdError noAdReason);

    // Timers by key on the engine's real-time clock. Starting a running key starts it over.
    static void StartTimer(const std::string& key);
    static void PauseTimer(const std::string& key);
    static void ResumeTimer(const std::string& key);
    // Milliseconds the timer ran, not counting pauses; 0 for a key never started. The
    // timer is forgotten.
    static std::int64_t StopTimer(const std::string& key);

    static void SetCustomDimension01(const std::string& customDimension);
};
