/*
 * Starts the ad controllers and SDK wrappers once the kit is ready, and passes the kit's analytics
 * events on to the SDKs. OnGameStart creates the persistent wrapper object and listens for the
 * ready event; OnKitInitialized then builds the controllers, initializes the Facebook, Adjust,
 * Firebase and GameAnalytics wrappers and may show the banner. The Subscribe functions attach
 * forwarders to the kit's two log events as each SDK's settings ask, and from then on events flow
 * through them to the wrappers. The state is shared and static, so ResetState has to clear it
 * before a new start can run through.
 */
#include "sdk/quor_vesk_kit_wrapper.h"

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "sdk/quor_adjust_wrapper.h"
#include "sdk/quor_facebook_wrapper.h"
#include "sdk/quor_firebase_wrapper.h"
#include "sdk/quor_game_analytics_wrapper.h"
#include "sdk/quor_sdk_logger.h"
#include "sdk/quor_vesk_kit_info.h"
#include "services/max_sdk.h"
#include "services/vesk_kit.h"

namespace QuorSdk {
namespace {

using VeskKit::VeskGameEvent;

const QuorSdkConfiguretionInfo& LoadConfig() {
    return engine::Resources::Load<QuorSdkConfiguretionInfo>(
        QuorSdkConfiguretionInfo::kResourcePath);
}

// Creates the controller on its persistent object, unless one is already there.
template <class Controller>
void CreateController(engine::Ref<Controller>& slot, const QuorSdkConfiguretionInfo& config,
                      const QuorVeskKitInfo& kitInfo) {
    // A filled slot means the object and its handlers exist already; going on would build a second
    // set.
    if (slot) return;
    engine::GameObject& object = engine::CreateGameObject(Controller::kObjectName);
    engine::DontDestroyOnLoad(object);
    Controller& controller = object.AddComponent<Controller>();
    slot = &controller;
    controller.Initialization(config, kitInfo);
}

// Traces the event first, so the log line is written even when no wrapper exists to take it.
void ForwardToFacebook(std::string_view prefix, const VeskGameEvent& e) {
    QuorVeskKitWrapper::LogVeskGameEvent(prefix, e);
    if (QuorFacebookWrapper* facebook = QuorFacebookWrapper::Instance.get())
        facebook->LogEvent(e.eventName, e.eventParams);
}

void ForwardToAdjust(std::string_view prefix, const VeskGameEvent& e) {
    QuorVeskKitWrapper::LogVeskGameEvent(prefix, e);
    if (QuorAdjustWrapper* adjust = QuorAdjustWrapper::Instance.get())
        adjust->LogEvent(e.eventName, e.eventParams);
}

// Firebase takes every parameter as text, numbers included.
void ForwardToFirebase(const VeskGameEvent& e) {
    std::vector<Firebase::Analytics::Parameter> parameters;
    // Events may come without parameters; they are still sent, with an empty list.
    if (e.eventParams)
        for (const auto& [key, value] : *e.eventParams)
            parameters.emplace_back(key, value.ToString());
    if (QuorFirebaseWrapper* firebase = QuorFirebaseWrapper::Instance.get())
        firebase->LogFirebaseEvent(e.eventName, parameters);
}

void FacebookForwarder(const VeskGameEvent& e) {
    ForwardToFacebook("Facebook", e);
}
void FacebookUAForwarder(const VeskGameEvent& e) {
    ForwardToFacebook("FacebookUA", e);
}
void AdjustForwarder(const VeskGameEvent& e) {
    ForwardToAdjust("Adjust", e);
}
void AdjustUAForwarder(const VeskGameEvent& e) {
    ForwardToAdjust("Adjust|UA", e);
}
void FirebaseForwarder(const VeskGameEvent& e) {
    ForwardToFirebase(e);
}
void FirebaseUAForwarder(const VeskGameEvent& e) {
    ForwardToFirebase(e);
}

// Each forwarder subscribes under its own name, so the trace tells them apart.
void SubscribeFacebook() {
    // Runs as the callback given to the Facebook wrapper's Initialize, so the forwarders are
    // attached only once that wrapper calls it.
    const auto& info = engine::Resources::Load<QuorFacebookInfo>(QuorFacebookInfo::kResourcePath);
    if (info._subscribeToVeskEvent)
        VeskKit::Analytics::OnLogEvent().Add(FacebookForwarder, "FacebookForwarder");
    if (info._subscribeToVeskEventUA)
        VeskKit::Analytics::OnLogEventUA().Add(FacebookUAForwarder, "FacebookUAForwarder");
}

// Called straight after Adjust's Initialize, with no callback in between. The two switches are
// independent, so both forwarders, one or neither may be attached.
void SubscribeAdjust() {
    const auto& info = engine::Resources::Load<QuorAdjustInfo>(QuorAdjustInfo::kResourcePath);
    if (info._subscribeToVeskEvent)
        VeskKit::Analytics::OnLogEvent().Add(AdjustForwarder, "AdjustForwarder");
    if (info._subscribeToVeskEventUA)
        VeskKit::Analytics::OnLogEventUA().Add(AdjustUAForwarder, "AdjustUAForwarder");
}

void SubscribeFirebase(const QuorFirebaseInfo& info) {
    // The analytics switch overrides both subscriptions: with it off, neither forwarder is
    // attached whatever the other flags say.
    if (info._enableFirebaseAnalyticsEvent && info._subscribeToVeskEvent)
        VeskKit::Analytics::OnLogEvent().Add(FirebaseForwarder, "FirebaseForwarder");
    if (info._enableFirebaseAnalyticsEvent && info._subscribeToVeskEventUA)
        VeskKit::Analytics::OnLogEventUA().Add(FirebaseUAForwarder, "FirebaseUAForwarder");
}

void MissingWrapper(const char* name) {
    QuorSdkLogger::LogError(std::string(name) + " is missing; its SDK is not started");
}

}  // namespace

void QuorVeskKitWrapper::OnGameStart() {
    // A second call keeps the existing wrapper and adds no second ready handler.
    if (Instance) return;
    engine::GameObject& object = engine::CreateGameObject(kObjectName);
    engine::DontDestroyOnLoad(object);
    Instance = &object.AddComponent<QuorVeskKitWrapper>();
    const QuorSdkConfiguretionInfo& config = LoadConfig();
    VeskKit::OnInitialized() += [&config] { OnKitInitialized(config); };
    // Created before the readiness check below, so it exists when OnKitInitialized is called
    // directly from here.
    Analytics = std::make_unique<QuorSdkAnalytics>(config);
    // The kit raises its event only once; a kit that was ready before anyone listened
    // would otherwise leave the game without ads for the whole run.
    if (VeskKit::IsInitialized()) OnKitInitialized(config);
}

void QuorVeskKitWrapper::OnKitInitialized(const QuorSdkConfiguretionInfo& config) {
    // Once only: a kit that also calls the handler added after it became ready would
    // otherwise start every SDK twice.
    if (kitReadyHandled_) return;
    kitReadyHandled_ = true;
    const auto& kitInfo = engine::Resources::Load<QuorVeskKitInfo>(QuorVeskKitInfo::kResourcePath);
    CreateController(RewardedAd, config, kitInfo);
    CreateController(InterstitialAd, config, kitInfo);
    CreateController(BannerAd, config, kitInfo);
    QuorSdkLogger::Log("VeskKit Initialized");

    // Each wrapper is looked up on its own; a missing one is logged and the rest still start.
    if (QuorFacebookWrapper* facebook = QuorFacebookWrapper::Instance.get())
        facebook->Initialize(config, SubscribeFacebook);
    else
        MissingWrapper(QuorFacebookWrapper::kObjectName);

    if (QuorAdjustWrapper* adjust = QuorAdjustWrapper::Instance.get()) {
        adjust->Initialize(config);
        SubscribeAdjust();
    } else {
        MissingWrapper(QuorAdjustWrapper::kObjectName);
    }

    const auto& firebaseInfo =
        engine::Resources::Load<QuorFirebaseInfo>(QuorFirebaseInfo::kResourcePath);
    if (QuorFirebaseWrapper* firebase = QuorFirebaseWrapper::Instance.get())
        firebase->Initialize(config, [&firebaseInfo] { SubscribeFirebase(firebaseInfo); });
    else
        MissingWrapper(QuorFirebaseWrapper::kObjectName);

    if (QuorGameAnalyticsWrapper* gameAnalytics = QuorGameAnalyticsWrapper::Instance.get())
        gameAnalytics->Initialize(config);
    else
        MissingWrapper(QuorGameAnalyticsWrapper::kObjectName);

    // Checking the enable flag here avoids the error line that ShowBannerAd would write for a
    // disabled banner.
    if (!kitInfo.startBannerAdManually && kitInfo.enableBannerAd)
        if (QuorVeskKitBannerAdController* banner = BannerAd.get())
            banner->ShowBannerAd("banner", 0);
}

// With prefix Adjust, event win and parameters a and b, in that order, whose texts are 1 and 2,
// the result is " [Adjust] [EventName] : win [EventParams]", a line break and "a = 1 __ b = 2".
std::string QuorVeskKitWrapper::VeskGameEventText(std::string_view prefix,
                                                  const VeskGameEvent& gameEvent) {
    std::string text = " [";
    text += prefix;
    text += "]";
    text += " [EventName] : ";
    text += gameEvent.eventName;
    text += " [EventParams]\n";
    if (gameEvent.eventParams) {
        std::size_t left = gameEvent.eventParams->size();
        for (const auto& [key, value] : *gameEvent.eventParams) {
            text += key;
            text += " = ";
            text += value.ToString();
            // Counts down to put the separator between parameters only; with three, left goes 2,
            // 1, 0 and two separators are written.
            if (--left > 0) text += " __ ";
        }
    }
    return text;
}

void QuorVeskKitWrapper::LogVeskGameEvent(std::string_view prefix, const VeskGameEvent& gameEvent) {
    QuorSdkLogger::Log(VeskGameEventText(prefix, gameEvent));
}

void QuorVeskKitWrapper::Awake() {
    StartCoroutine(ShowMaxMediationDebugger());
}

engine::Routine QuorVeskKitWrapper::ShowMaxMediationDebugger() {
    // OnGameStart stores Instance only after AddComponent returns, so the comparison below is made
    // after a wait and not in Awake itself.
    co_await engine::WaitForSeconds(1.0f);
    if (Instance.get() != this) {
        engine::Destroy(gameObject());
        co_return;
    }
    if (IsMaxMediationDebuggerRequested) co_return;
    if (LoadConfig().maxMediationDebugger) {
        MaxSdk::ShowMediationDebugger();
        QuorSdkLogger::Log("Showing Mediation Debugger");
    }
    // Set even if the debugger is switched off, so the question is settled once until ResetState.
    IsMaxMediationDebuggerRequested = true;
}

void QuorVeskKitWrapper::ResetState() {
    // Left filled, Instance would stop OnGameStart at its first line, as kitReadyHandled_ would
    // stop OnKitInitialized.
    Instance.Reset();
    Analytics.reset();
    RewardedAd.Reset();
    InterstitialAd.Reset();
    BannerAd.Reset();
    IsMaxMediationDebuggerRequested = false;
    kitReadyHandled_ = false;
}

}  // namespace QuorSdk
