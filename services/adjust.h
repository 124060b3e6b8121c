/*
 * Declares the calls the game makes to Adjust and the two value types they take. A caller builds
 * an AdjustConfig, adjusts it through its setters and passes it to Adjust::start, after which
 * events go out as AdjustEvent objects carrying a token. The interface is static, so there is no
 * Adjust object to create or own.
 */
#pragma once
// The Adjust SDK: a start-up configuration, start, events by token, pause and resume.
#include <string>
#include <string_view>

enum class AdjustEnvironment { Sandbox = 0, Production = 1 };

// Runs from the most talkative level to none at all; a higher number lets less through.
enum class AdjustLogLevel {
    Verbose = 1,
    Debug = 2,
    Info = 3,
    Warn = 4,
    Error = 5,
    Assert = 6,
    Suppress = 7,
};

// Both names come back as views of string literals, so they stay valid for the whole run.
std::string_view AdjustEnvironmentName(AdjustEnvironment environment);
std::string_view AdjustLogLevelName(AdjustLogLevel level);

// Token, environment and the suppress permission are fixed at construction; the rest have defaults
// and can change until the config is passed to start.
class AdjustConfig {
  public:
    AdjustConfig(std::string appToken, AdjustEnvironment environment,
                 bool allowSuppressLogLevel = false);

    void setLogLevel(AdjustLogLevel logLevel) { logLevel_ = logLevel; }
    void setSendInBackground(bool sendInBackground) { sendInBackground_ = sendInBackground; }
    void setEventBufferingEnabled(bool enabled) { eventBuffering_ = enabled; }
    void setDelayStart(double seconds) { delayStart_ = seconds; }

    // A plain public field, set directly rather than through a setter.
    bool launchDeferredDeeplink = true;

    // Refers to the config's own string, so it must not be kept beyond the config's lifetime.
    const std::string& appToken() const { return appToken_; }
    AdjustEnvironment environment() const { return environment_; }
    bool allowSuppressLogLevel() const { return allowSuppressLogLevel_; }
    AdjustLogLevel logLevel() const { return logLevel_; }
    bool sendInBackground() const { return sendInBackground_; }
    bool eventBufferingEnabled() const { return eventBuffering_; }
    double delayStart() const { return delayStart_; }

  private:
    std::string appToken_;
    AdjustEnvironment environment_;
    bool allowSuppressLogLevel_;
    AdjustLogLevel logLevel_ = AdjustLogLevel::Info;
    bool sendInBackground_ = false;
    bool eventBuffering_ = false;
    double delayStart_ = 0;
};

class AdjustEvent {
  public:
    // Explicit, so a bare string cannot turn into an event by accident.
    explicit AdjustEvent(std::string eventToken) : eventToken_(std::move(eventToken)) {}
    const std::string& eventToken() const { return eventToken_; }

  private:
    std::string eventToken_;
};

class Adjust {
  public:
    static void start(const AdjustConfig& config);
    // False until start has been called in the current world.
    static bool isStarted();
    // An event before start is traced with "dropped": true and a warning.
    static void trackEvent(const AdjustEvent& event);
    static void onPause();
    static void onResume();
};
