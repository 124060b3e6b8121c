#pragma once
// The publisher's kit over its ad network: the initialised event, the network's start-up
// callback and its remote variables.
#include <charconv>
#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/text_trim.h"
#include "engine/resources/field_table.h"
#include "services/event.h"

namespace VeskKit {

// Raised once, when the kit is ready (after the configured real-time delay, or never).
// A handler added after that is not called.
services::Event<>& OnInitialized();
bool IsInitialized();

namespace detail {

bool ParseRemote(std::string_view text, bool& out);
bool ParseRemote(std::string_view text, double& out);
bool ParseRemote(std::string_view text, float& out);
bool ParseRemote(std::string_view text, std::string& out);

template <std::integral T>
requires(!std::same_as<T, bool>) bool ParseRemote(std::string_view text, T& out) {
    text = engine::Trim(text);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    if (!std::in_range<T>(value)) return false;
    out = static_cast<T>(value);
    return true;
}

template <class T>
constexpr std::string_view RemoteTypeName() {
    if constexpr (std::same_as<T, bool>)
        return "true or false";
    else if constexpr (std::integral<T>)
        return "a whole number";
    else if constexpr (std::floating_point<T>)
        return "a number";
    else
        return "a text";
}

// Collects what one load did, for the trace and the log.
class RemoteLoad {
  public:
    void Loaded(std::string_view name, const std::string& text);
    void Absent(std::string_view name);
    void Unparsable(std::string_view name, const std::string& text, std::string_view expected);
    void Finish();

  private:
    nlohmann::json loaded_ = nlohmann::json::object();
    nlohmann::json absent_ = nlohmann::json::array();
    nlohmann::json unparsable_ = nlohmann::json::object();
};

}  // namespace detail

class AdNetwork {
  public:
    static bool IsInitialized();
    // Called at once when the network has started, else when it starts.
    static void CallWhenInitialized(std::function<void()> callback);
    // A remote variable's text, or empty when the network has none of that name.
    static std::optional<std::string> RemoteVariable(std::string_view name);

    // Sets every field of `record` (named by its field table) whose remote variable exists
    // and parses as the field's type; the other fields keep their values. Traced
    // `kit.remote`.
    template <engine::FieldRecord R>
    static void LoadRemoteVariables(R& record) {
        detail::RemoteLoad load;
        std::apply(
            [&](const auto&... field) {
                (LoadField(record.*(field.member), field.name, load), ...);
            },
            engine::FieldsOf<R>());
        load.Finish();
    }

  private:
    template <class M>
    static void LoadField(M& member, std::string_view name, detail::RemoteLoad& load) {
        static_assert(std::same_as<M, bool> || std::integral<M> || std::floating_point<M> ||
                          std::same_as<M, std::string>,
                      "remote variables fill bool, number and text fields only");
        auto text = RemoteVariable(name);
        if (!text) {
            load.Absent(name);
            return;
        }
        M parsed{};
        if (detail::ParseRemote(*text, parsed)) {
            member = std::move(parsed);
            load.Loaded(name, *text);
        } else {
            load.Unparsable(name, *text, detail::RemoteTypeName<M>());
        }
    }
};

}  // namespace VeskKit
