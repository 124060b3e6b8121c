/*
 * Creates the single Facebook wrapper object, starts the SDK asynchronously and forwards kit
 * events to it. Initialize stores the configuration, callback and settings first and then calls
 * FB::Init, whose answer arrives in OnInitializeCallback. LogEvent lets an event through only when
 * the kit switch, the Facebook switch and the SDK's own initialized state all agree.
 */
#include "sdk/quor_facebook_wrapper.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "sdk/quor_sdk_logger.h"
#include "services/facebook.h"

namespace QuorSdk {

void QuorFacebookWrapper::OnGameStart() {
    if (Instance) return;
    engine::GameObject& object = engine::CreateGameObject(kObjectName);
    engine::DontDestroyOnLoad(object);
    Instance = &object.AddComponent<QuorFacebookWrapper>();
}

bool QuorFacebookWrapper::IsFacebookInitialized() {
    return FB::IsInitialized();
}

void QuorFacebookWrapper::Initialize(const QuorSdkConfiguretionInfo& config,
                                     std::function<void()> OnInitialized) {
    _quorSdkConfiguretionInfo = &config;
    _OnInitialized = std::move(OnInitialized);
    _quorFacebookInfo = &engine::Resources::Load<QuorFacebookInfo>(QuorFacebookInfo::kResourcePath);
    // An SDK that is already running takes this early exit, so neither ActivateApp nor the stored
    // callback runs from here.
    if (IsFacebookInitialized()) {
        QuorSdkLogger::Log("FacebookSDK already initialized");
        return;
    }
    // The SDK may answer after this wrapper is gone; a weak reference keeps that harmless.
    engine::Ref<QuorFacebookWrapper> self(this);
    FB::Init(
        [self] {
            if (self) self->OnInitializeCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideUnityCallback(isGameShown);
        });
}

void QuorFacebookWrapper::OnInitializeCallback() {
    // The answer alone does not prove success, so the SDK's state is asked again before the app is
    // activated and the callback runs.
    if (!IsFacebookInitialized()) {
        QuorSdkLogger::LogError("Failed to Initialize the Facebook SDK");
        return;
    }
    FB::ActivateApp();
    QuorSdkLogger::Log("FacebookSDK initialized");
    if (_OnInitialized) _OnInitialized();
}

void QuorFacebookWrapper::OnHideUnityCallback(bool /*isGameShown*/) {}

void QuorFacebookWrapper::LogEvent(const std::string& eventName,
                                   const std::optional<services::Dictionary>& eventParams) {
    if (!_quorSdkConfiguretionInfo || !_quorSdkConfiguretionInfo->logAnalyticsEvent) return;
    if (!_quorFacebookInfo || !_quorFacebookInfo->IsFacebookEventEnabled()) {
        QuorSdkLogger::LogError(
            "'logEventOnFacebook' is currently turned off from QuorSDkIntegrationManager, please "
            "set it to 'true'");
        return;
    }
    // Start-up is asynchronous, so an event can come before the SDK is ready; it is logged as an
    // error and dropped, not queued.
    if (!IsFacebookInitialized()) {
        QuorSdkLogger::LogError("Failed to log event for facebook analytics!\n" + eventName);
        return;
    }
    FB::LogAppEvent(eventName, std::nullopt, eventParams);
}

}  // namespace QuorSdk
