/*
 * Creates the single Firebase wrapper object, checks Firebase's dependencies and forwards events
 * to Firebase Analytics. Initialize stores the configuration and settings at once, then reports
 * back later through the callback when the asynchronous check succeeds. The LogFirebaseEvent
 * overloads differ in the parameters they carry and share Enabled() as their test of the settings.
 */
#include "sdk/quor_firebase_wrapper.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "services/firebase_app.h"

void QuorFirebaseWrapper::OnGameStart() {
    if (Instance) return;
    engine::GameObject& object = engine::CreateGameObject(kObjectName);
    engine::DontDestroyOnLoad(object);
    Instance = &object.AddComponent<QuorFirebaseWrapper>();
}

void QuorFirebaseWrapper::Initialize(const QuorSdk::QuorSdkConfiguretionInfo& config,
                                     std::function<void()> OnInitialized) {
    _quorSdkConfiguretionInfo = &config;
    _quorFirebaseInfo = &engine::Resources::Load<QuorFirebaseInfo>(QuorFirebaseInfo::kResourcePath);
    // The continuation is applied on the main thread, so the kit's streams are only ever
    // subscribed to there.
    Firebase::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [OnInitialized = std::move(OnInitialized)](const auto& task) {
            Firebase::DependencyStatus status = task.Result();
            // Any status but Available ends here with an error naming that status, and the
            // caller's callback is not run.
            if (status != Firebase::DependencyStatus::Available) {
                engine::Log::Error("Firebase: Could not resolve all Firebase dependencies: " +
                                   std::string(Firebase::DependencyStatusName(status)));
                return;
            }
            engine::Log::Info("Firebase Initialized");
            if (OnInitialized) OnInitialized();
        });
}

// The settings pointer is null until Initialize has run, so this also answers false for events
// that come too early.
bool QuorFirebaseWrapper::Enabled() const {
    return _quorFirebaseInfo && _quorFirebaseInfo->IsFirebaseAnalyticsEventEnabled();
}

void QuorFirebaseWrapper::LogFirebaseEvent(const std::string& eventName) {
    if (Enabled()) Firebase::Analytics::FirebaseAnalytics::LogEvent(eventName);
}

void QuorFirebaseWrapper::LogFirebaseEvent(const std::string& eventName,
                                           const std::string& parameName,
                                           const std::string& paramValue) {
    // The pointer test comes first because the configuration is null before Initialize; the &&
    // chain then stops before reading through it.
    if (_quorSdkConfiguretionInfo && _quorSdkConfiguretionInfo->logAnalyticsEvent && Enabled())
        Firebase::Analytics::FirebaseAnalytics::LogEvent(eventName, parameName, paramValue);
}

void QuorFirebaseWrapper::LogFirebaseEvent(
    const std::string& eventName, const std::vector<Firebase::Analytics::Parameter>& parameters) {
    if (_quorSdkConfiguretionInfo && _quorSdkConfiguretionInfo->logAnalyticsEvent && Enabled())
        Firebase::Analytics::FirebaseAnalytics::LogEvent(eventName, parameters);
}
