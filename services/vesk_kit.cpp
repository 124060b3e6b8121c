/*
 * Answers readiness questions from KitState and remote variables from the current settings, where
 * they are held as text. For each field, LoadRemoteVariables fetches that text through
 * RemoteVariable, tries the ParseRemote overload for the field's type and notes the result in a
 * RemoteLoad. Finish then emits everything noted as a single trace record.
 */
#include "services/vesk_kit.h"

#include <algorithm>
#include <cctype>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "services/kit_state.h"
#include "services/service_settings.h"
#include "services/world_state.h"

namespace VeskKit {
namespace {

services::KitState& Kit() {
    return services::detail::Current<services::KitState>();
}

// Writes out only on success. The whole trimmed text must be a number, so "1.5x" is refused, as is
// a value outside the range of T.
template <class T>
bool ParseFloating(std::string_view text, T& out) {
    text = engine::Trim(text);
    // std::from_chars takes no leading plus, so one is dropped. "+-5" keeps its plus and fails;
    // without the second test it would be read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal is given no end for b. The casts matter
    // because std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

services::Event<>& OnInitialized() {
    return Kit().onInitialized();
}
bool IsInitialized() {
    return Kit().ready();
}

bool AdNetwork::IsInitialized() {
    return Kit().ready();
}

void AdNetwork::CallWhenInitialized(std::function<void()> callback) {
    Kit().CallWhenReady(std::move(callback));
}

std::optional<std::string> AdNetwork::RemoteVariable(std::string_view name) {
    for (const auto& [key, text] : services::CurrentSettings().kit.remote)
        if (key == name) return text;
    return std::nullopt;
}

namespace detail {

// Takes only these two words, in either case; "1" or "yes" is refused and leaves out alone.
bool ParseRemote(std::string_view text, bool& out) {
    text = engine::Trim(text);
    if (EqualsIgnoringCase(text, "true")) {
        out = true;
        return true;
    }
    if (EqualsIgnoringCase(text, "false")) {
        out = false;
        return true;
    }
    return false;
}

bool ParseRemote(std::string_view text, double& out) {
    return ParseFloating(text, out);
}
bool ParseRemote(std::string_view text, float& out) {
    return ParseFloating(text, out);
}

// The text is taken as it stands, without the Trim of the other overloads, and this cannot fail,
// so a text field is never noted as unparsable.
bool ParseRemote(std::string_view text, std::string& out) {
    out = std::string(text);
    return true;
}

void RemoteLoad::Loaded(std::string_view name, const std::string& text) {
    loaded_[std::string(name)] = text;
}

void RemoteLoad::Absent(std::string_view name) {
    absent_.push_back(std::string(name));
}

void RemoteLoad::Unparsable(std::string_view name, const std::string& text,
                            std::string_view expected) {
    unparsable_[std::string(name)] = text;
    // The warning is logged at once, while the trace entry waits for Finish.
    engine::Log::Warning("VeskKit: remote variable " + std::string(name) + " = \"" + text +
                         "\" is not " + std::string(expected) + "; the field keeps its value");
}

// Belongs after the last field. It emits even when nothing was noted, and does not empty the
// collections.
void RemoteLoad::Finish() {
    engine::Trace::Emit("kit.remote",
                        {{"loaded", loaded_}, {"absent", absent_}, {"unparsable", unparsable_}});
}

}  // namespace detail
}  // namespace VeskKit
