#pragma once
// Compile-time constants of the layer: its name, the SDK components' execution orders and
// one switch name per integrated SDK.
namespace QuorSdk {

struct QuorSdkConstant {
    static constexpr const char* NameOfSDK = "QuorSdk";

    static constexpr int EXECUTION_ORDER_VeskKitWrapper = -1000;
    static constexpr int EXECUTION_ORDER_FacebookWrapper = -900;
    static constexpr int EXECUTION_ORDER_AdjustWrapper = -800;
    static constexpr int EXECUTION_ORDER_GameAnalytics = -700;
    static constexpr int EXECUTION_ORDER_Firebase = -600;

    static constexpr const char* QuorSdk_VeskKit = "QuorSdk_VeskKit";
    static constexpr const char* QuorSdk_Facebook = "QuorSdk_Facebook";
    static constexpr const char* QuorSdk_Adjust = "QuorSdk_Adjust";
    static constexpr const char* QuorSdk_GameAnalytics = "QuorSdk_GameAnalytics";
    static constexpr const char* QuorSdk_Firebase = "QuorSdk_Firebase";
};

}  // namespace QuorSdk
