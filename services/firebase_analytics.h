/*
 * Declares a named event parameter and the overloads that log an event with such parameters. A
 * single name and value become a one-element list, so the overloads all end in the one taking a
 * vector.
 */
#pragma once
// Firebase Analytics: events with no parameter, one parameter, or a list of them.
#include <cstdint>
#include <string>
#include <vector>

#include "services/value.h"

namespace Firebase::Analytics {

class Parameter {
  public:
    Parameter(std::string name, std::string value);
    Parameter(std::string name, const char* value);
    Parameter(std::string name, int value);
    // int, long and long long each have a constructor because a long would otherwise be ambiguous
    // between the remaining numeric ones.
    Parameter(std::string name, long value);
    Parameter(std::string name, long long value);
    Parameter(std::string name, double value);

    const std::string& name() const { return name_; }
    const services::Value& value() const { return value_; }

  private:
    std::string name_;
    services::Value value_;
};

class FirebaseAnalytics {
  public:
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const char* parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         int parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         long parameterValue);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         long long parameterValue);
    // A float promotes to double and lands here; an unsigned int matches no overload best and
    // needs a cast.
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         double parameterValue);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
};

}  // namespace Firebase::Analytics
