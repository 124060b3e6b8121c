/*
 * Creates the GameAnalytics object and its wrapper, starts the SDK after a short delay, and sends
 * progression and ad events through two gates. Initialize only stores the configuration and
 * launches a routine; the settings pointer is filled at the end of that routine, and both gates
 * stay shut until then. ProgressionEvents turns level and world numbers into names and hands them
 * to a ProgressionEvent overload, which applies the gate, so the callers need no checks of their
 * own.
 */
#include "sdk/quor_game_analytics_wrapper.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "sdk/game_analytics_object.h"

namespace QuorSdk {

void QuorGameAnalyticsWrapper::OnGameStart() {
    if (Instance) return;
    // The template may be absent: LoadTemplate then gives null, and the wrapper is still created
    // without the SDK's settings object.
    if (engine::GameObject* analyticsTemplate =
            engine::Resources::LoadTemplate(GameAnalyticsObject::kTemplatePath))
        engine::DontDestroyOnLoad(engine::Instantiate(*analyticsTemplate));
    engine::GameObject& object = engine::CreateGameObject(kObjectName);
    engine::DontDestroyOnLoad(object);
    Instance = &object.AddComponent<QuorGameAnalyticsWrapper>();
}

void QuorGameAnalyticsWrapper::Initialize(const QuorSdkConfiguretionInfo& config) {
    _quorSdkConfiguretionInfo = &config;
    // This returns before GameAnalytics is started, so events sent straight after Initialize are
    // dropped by the gates.
    StartCoroutine(InitializationWithDelay());
}

engine::Routine QuorGameAnalyticsWrapper::InitializationWithDelay() {
    co_await engine::WaitForSeconds(0.1f);
    GameAnalytics::Initialize();
    // Filled in after GameAnalytics::Initialize on purpose of order: a non-null pointer means the
    // start call has been made, and the gates rely on that.
    _quorGameAnalyticsInfo =
        &engine::Resources::Load<QuorGameAnalyticsInfo>(QuorGameAnalyticsInfo::kResourcePath);
}

// Both pointers are tested before either is read, since each is null for part of the start-up. All
// three switches must then be on: the kit's, the wrapper's and the one for progression.
bool QuorGameAnalyticsWrapper::ProgressionAllowed() const {
    return _quorSdkConfiguretionInfo && _quorGameAnalyticsInfo &&
           _quorSdkConfiguretionInfo->logAnalyticsEvent &&
           _quorGameAnalyticsInfo->IsGameAnalyticsEventEnabled() &&
           _quorGameAnalyticsInfo->TrackProgressionEvent();
}

// The same gate with the ad switch last, so ad events can be off while progression events go out,
// or the reverse.
bool QuorGameAnalyticsWrapper::AdAllowed() const {
    return _quorSdkConfiguretionInfo && _quorGameAnalyticsInfo &&
           _quorSdkConfiguretionInfo->logAnalyticsEvent &&
           _quorGameAnalyticsInfo->IsGameAnalyticsEventEnabled() &&
           _quorGameAnalyticsInfo->TrackAdEvent();
}

void QuorGameAnalyticsWrapper::ProgressionEvents(GAProgressionStatus progressionStatus, int level,
                                                 int score) {
    // The -1 asks the longer overload for its fallback world: level 5 with score 20 is sent as
    // "world1", "level5", 20.
    ProgressionEvents(progressionStatus, level, -1, score);
}

void QuorGameAnalyticsWrapper::ProgressionEvents(GAProgressionStatus progressionStatus, int level,
                                                 int world, int score) {
    // Only negative worlds fall back to 1; world 0 is kept and becomes "world0".
    if (world < 0) world = 1;
    std::string progression01 = "world" + std::to_string(world);
    std::string progression02 = "level" + std::to_string(level);
    // A negative score means there is none, so the form without a score is used. Zero is a real
    // score and is sent.
    if (score < 0)
        ProgressionEvent(progressionStatus, progression01, progression02);
    else
        ProgressionEvent(progressionStatus, progression01, progression02, score);
}

void QuorGameAnalyticsWrapper::ProgressionEvent(GAProgressionStatus status,
                                                const std::string& progression01) {
    if (ProgressionAllowed()) GameAnalytics::NewProgressionEvent(status, progression01);
}

void QuorGameAnalyticsWrapper::ProgressionEvent(GAProgressionStatus status,
                                                const std::string& progression01, int score) {
    if (ProgressionAllowed()) GameAnalytics::NewProgressionEvent(status, progression01, score);
}

void QuorGameAnalyticsWrapper::ProgressionEvent(GAProgressionStatus status,
                                                const std::string& progression01,
                                                const std::string& progression02) {
    if (ProgressionAllowed())
        GameAnalytics::NewProgressionEvent(status, progression01, progression02);
}

// The level events with a score of zero or more end up here, with the world name first and the
// level name second.
void QuorGameAnalyticsWrapper::ProgressionEvent(GAProgressionStatus status,
                                                const std::string& progression01,
                                                const std::string& progression02, int score) {
    if (ProgressionAllowed())
        GameAnalytics::NewProgressionEvent(status, progression01, progression02, score);
}

void QuorGameAnalyticsWrapper::ProgressionEvent(GAProgressionStatus status,
                                                const std::string& progression01,
                                                const std::string& progression02,
                                                const std::string& progression03) {
    if (ProgressionAllowed())
        GameAnalytics::NewProgressionEvent(status, progression01, progression02, progression03);
}

void QuorGameAnalyticsWrapper::ProgressionEvent(GAProgressionStatus status,
                                                const std::string& progression01,
                                                const std::string& progression02,
                                                const std::string& progression03, int score) {
    if (ProgressionAllowed())
        GameAnalytics::NewProgressionEvent(status, progression01, progression02, progression03,
                                           score);
}

void QuorGameAnalyticsWrapper::AdEvent(GAAdAction adAction, GAAdType adType,
                                       const std::string& adSdkName,
                                       const std::string& adPlacement) {
    if (AdAllowed()) GameAnalytics::NewAdEvent(adAction, adType, adSdkName, adPlacement);
}

// The type of the last argument separates this form from the next: a 64-bit duration here, a
// GAAdError there.
void QuorGameAnalyticsWrapper::AdEvent(GAAdAction adAction, GAAdType adType,
                                       const std::string& adSdkName, const std::string& adPlacement,
                                       std::int64_t duration) {
    if (AdAllowed()) GameAnalytics::NewAdEvent(adAction, adType, adSdkName, adPlacement, duration);
}

void QuorGameAnalyticsWrapper::AdEvent(GAAdAction adAction, GAAdType adType,
                                       const std::string& adSdkName, const std::string& adPlacement,
                                       GAAdError noAdReason) {
    if (AdAllowed())
        GameAnalytics::NewAdEvent(adAction, adType, adSdkName, adPlacement, noAdReason);
}

}  // namespace QuorSdk
