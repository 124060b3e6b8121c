/*
 * Prepares a world for the SDK layer: it clears leftover statics, gives the wrapper components
 * their execution orders and adds the static start hooks. RegisterStartHooks takes the steps in
 * that order, so the hooks begin from cleared state. What it clears is shared by the whole process
 * rather than held by the world passed in.
 */
#include "sdk/start_hooks.h"

#include "engine/core/component.h"
#include "engine/core/world.h"
#include "sdk/ab_manager.h"
#include "sdk/game_analytics_object.h"
#include "sdk/quor_adjust_wrapper.h"
#include "sdk/quor_facebook_wrapper.h"
#include "sdk/quor_firebase_wrapper.h"
#include "sdk/quor_game_analytics_wrapper.h"
#include "sdk/quor_sdk_constant.h"
#include "sdk/quor_sdk_logger.h"
#include "sdk/quor_vesk_kit_wrapper.h"
#include "sdk/special_build_manager.h"
#include "sdk/test_ab_controller.h"

namespace QuorSdk {

// Statics outlive a world, so a new singleton or flag in the layer needs its own line here;
// otherwise the next world would begin with the value the previous one left.
void ResetState() {
    QuorSdkLogger::_quorSdkConfiguretionInfo = nullptr;
    QuorVeskKitWrapper::ResetState();
    QuorVeskKitRewardedAdController::Instance.Reset();
    QuorVeskKitInterstitialAdController::Instance.Reset();
    QuorVeskKitBannerAdController::Instance.Reset();
    QuorFacebookWrapper::Instance.Reset();
    QuorAdjustWrapper::Instance.Reset();
    QuorGameAnalyticsWrapper::Instance.Reset();
    QuorFirebaseWrapper::Instance.Reset();
    SpecialBuildManager::ResetState();
    ABManager::ResetState();
    TestABController::isAB_trialValueSetupPending = false;
}

void RegisterStartHooks(engine::World& world) {
    ResetState();
    using engine::ExecutionOrder;
    // Orders are set per component type and before the hooks are added, so they are in place by
    // the time a hook can run.
    ExecutionOrder::Set<QuorVeskKitWrapper>(QuorSdkConstant::EXECUTION_ORDER_VeskKitWrapper);
    ExecutionOrder::Set<QuorFacebookWrapper>(QuorSdkConstant::EXECUTION_ORDER_FacebookWrapper);
    ExecutionOrder::Set<QuorAdjustWrapper>(QuorSdkConstant::EXECUTION_ORDER_AdjustWrapper);
    ExecutionOrder::Set<QuorGameAnalyticsWrapper>(QuorSdkConstant::EXECUTION_ORDER_GameAnalytics);
    ExecutionOrder::Set<QuorFirebaseWrapper>(QuorSdkConstant::EXECUTION_ORDER_Firebase);
    GameAnalyticsObject::RegisterTemplate();

    world.AddStartHook(QuorSdkLogger::OnGameStart);
    world.AddStartHook(QuorFacebookWrapper::OnGameStart);
    world.AddStartHook(QuorAdjustWrapper::OnGameStart);
    world.AddStartHook(QuorGameAnalyticsWrapper::OnGameStart);
    world.AddStartHook(QuorFirebaseWrapper::OnGameStart);
    world.AddStartHook(QuorVeskKitWrapper::OnGameStart);
}

}  // namespace QuorSdk
