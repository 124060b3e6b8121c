/*
 * Creates the single Adjust wrapper object, starts the Adjust SDK from the settings asset and
 * passes event names on to it. OnGameStart makes the object, and Initialize has to follow with the
 * kit's configuration, since LogEvent returns silently without one. The wrapper keeps plain
 * pointers to the configuration and the settings, so both must outlive it.
 */
#include "sdk/quor_adjust_wrapper.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "sdk/quor_sdk_logger.h"
#include "services/adjust.h"

namespace QuorSdk {
namespace {

const QuorAdjustInfo& LoadAdjustInfo() {
    return engine::Resources::Load<QuorAdjustInfo>(QuorAdjustInfo::kResourcePath);
}

}  // namespace

void QuorAdjustWrapper::OnGameStart() {
    // A repeated call keeps the first object; otherwise a second would be made and Instance would
    // move to it.
    if (Instance) return;
    engine::GameObject& object = engine::CreateGameObject(kObjectName);
    engine::DontDestroyOnLoad(object);
    Instance = &object.AddComponent<QuorAdjustWrapper>();
}

void QuorAdjustWrapper::Awake() {
    _quorAdjustInfo = &LoadAdjustInfo();
}

void QuorAdjustWrapper::Initialize(const QuorSdkConfiguretionInfo& config) {
    _quorSdkConfiguretionInfo = &config;
    _quorAdjustInfo = &LoadAdjustInfo();
    const QuorAdjustInfo& info = *_quorAdjustInfo;
    AdjustConfig adjustConfig(info.appToken(), info.Environment(),
                              info.LogLevel() == AdjustLogLevel::Suppress);
    // Every option is set before Adjust::start, which receives the finished config.
    adjustConfig.setLogLevel(info.LogLevel());
    adjustConfig.setSendInBackground(info.SendInBackground());
    adjustConfig.setEventBufferingEnabled(info.EventBuffering());
    adjustConfig.launchDeferredDeeplink = info.LaunchDeferredDeeplink();
    adjustConfig.setDelayStart(info.StartDelay());
    Adjust::start(adjustConfig);
    QuorSdkLogger::Log("Adjust Initialized");
}

void QuorAdjustWrapper::OnApplicationPause(bool paused) {
    if (paused)
        Adjust::onPause();
    else
        Adjust::onResume();
}

void QuorAdjustWrapper::LogEvent(const std::string& eventName,
                                 const std::optional<services::Dictionary>& /*eventParams*/) {
    if (!_quorSdkConfiguretionInfo || !_quorSdkConfiguretionInfo->logAnalyticsEvent) return;
    // Unlike the kit-wide switch above, which drops events silently, a disabled Adjust switch is
    // reported on each attempt.
    if (!_quorAdjustInfo || !_quorAdjustInfo->IsAdjustEventEnabled()) {
        QuorSdkLogger::LogError(
            "'logAdjustEvent' is currently turned off from QuorSDkIntegrationManager, please set "
            "it to 'true'");
        return;
    }
    Adjust::trackEvent(AdjustEvent(eventName));
}

}  // namespace QuorSdk
