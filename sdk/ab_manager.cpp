/*
 * Fetches the remote A/B values once the ad network is ready and keeps each one as stored text.
 * GetFromApplovin drives the flow: it fills playerConfig, and SetFetchedData hands each field to
 * the HardAB of the same name, which decides whether to store it and schedules the analytics for
 * it. The typed getters parse the stored text on every read. All state is static and shared by the
 * process, and the settings map is built on first use.
 */
#include "sdk/ab_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/text_trim.h"
#include "engine/prefs/player_prefs.h"
#include "kova/centralizer.h"
#include "sdk/test_ab_controller.h"
#include "services/game_analytics.h"
#include "services/value.h"
#include "services/vesk_analytics.h"
#include "services/vesk_kit.h"

namespace {

// The whole text must be a number: "+1" gives 1, while "1x" gives nothing, as does "0.5" read as
// an int. The plus sign is removed by hand because from_chars does not accept it.
template <class Number>
std::optional<Number> Parse(std::string_view text) {
    text = engine::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    Number value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The field's value as the settings store it: an integer as plain decimal digits.
template <class M>
std::string TextOf(const M& value) {
    if constexpr (std::is_same_v<M, std::string>)
        return value;
    else
        return services::Value(value).ToString();
}

}  // namespace

// `key` must stay declared before `data`, since members are initialised in declaration order and
// `data` is built from it.
ABManager::HardAB::HardAB(std::string id, bool isVolatile)
    : id(id), key(kKeyFormat + id), data(key, ""), isVolatile(isVolatile) {}

// The cut at 0.5 puts both -1 (no data) and 0 under "no revive"; 1 gives "revive with RV".
std::string ABManager::HardAB::GetEvenentID(float val) {
    return val > 0.5f ? "revive with RV" : "no revive";
}

void ABManager::HardAB::Assign_IfUnassigned(const std::string& abStringValue) {
    // Any non-empty stored text counts as assigned. A volatile setting takes the new value, and
    // schedules its log, every time.
    if (!data.value().empty() && !isVolatile) return;
    data.SetValue(abStringValue);
    if (!data.value().empty()) LogAssignmentLater();
}

void ABManager::HardAB::LogAssignmentLater() {
    // Copies, so the delayed callback does not depend on this object, which Init or ResetState can
    // destroy before it fires.
    std::string settingId = id;
    std::string storedKey = key;
    KOVA::Centralizer::Add_DelayedMonoAct(
        delayedLogOwner,
        [settingId, storedKey] {
            // The text stored when this fires: a tester may have overridden it in the QA
            // panel meanwhile.
            std::string stored = engine::PlayerPrefs::GetString(storedKey);
            VeskKit::Analytics::LogEvent("AB value ", settingId, stored);
            auto number = Parse<float>(stored);
            // By now the event has been sent; text that is not a number only stops the custom
            // dimension from being set.
            if (!number)
                throw std::invalid_argument("AB value \"" + stored + "\" of " + settingId +
                                            " is not a number");
            std::string picked = GetEvenentID(*number);
            GameAnalytics::SetCustomDimension01(picked);
            engine::Log::Error("AB value event logging " + picked);
        },
        5.0f);
}

std::vector<std::string> ABManager::SettingIds() {
    std::vector<std::string> ids;
    std::apply([&](const auto&... field) { (ids.emplace_back(field.name), ...); },
               engine::FieldsOf<PlayerConfig>());
    return ids;
}

// Replaces the whole map, so pointers obtained earlier from GetABAccess become invalid.
void ABManager::Init() {
    _allSettings = std::make_unique<std::map<std::string, HardAB>>();
    for (const std::string& id : SettingIds()) _allSettings->try_emplace(id, id);
}

std::map<std::string, ABManager::HardAB>& ABManager::allSettings() {
    if (!_allSettings) Init();
    return *_allSettings;
}

// `onComplete` is taken by value so that the coroutine keeps its own copy across the waits.
engine::Routine ABManager::GetFromApplovin(std::function<void()> onComplete) {
    // One registration: the flag is shared with the callback, which may come after this
    // routine is gone.
    auto waiting = std::make_shared<bool>(true);
    VeskKit::AdNetwork::CallWhenInitialized([waiting] { *waiting = false; });
    // Waits at least one frame, even if the callback has already run.
    do {
        co_await engine::NextFrame();
    } while (*waiting);
    VeskKit::AdNetwork::LoadRemoteVariables(playerConfig);
    SetFetchedData(playerConfig);
    // SetFetchedData has just set the first flag, so in practice this waits for the test
    // controller's pending setup.
    while (!isDataFetchComplete || TestABController::isAB_trialValueSetupPending)
        co_await engine::NextFrame();
    if (onComplete) onComplete();
}

void ABManager::SetFetchedData(const PlayerConfig& config) {
    auto& settings = allSettings();
    std::apply(
        [&](const auto&... field) {
            auto assign = [&](const auto& entry) {
                auto it = settings.find(std::string(entry.name));
                if (it == settings.end()) return;
                std::string text = TextOf(config.*(entry.member));
                it->second.Assign_IfUnassigned(text);
                // Logs the fetched text, which can differ from the stored one when an earlier
                // assignment was kept.
                engine::Log::Info(std::string(entry.name) + text);
            };
            (assign(field), ...);
        },
        engine::FieldsOf<PlayerConfig>());
    SetFetchComplete();
}

ABManager::HardAB* ABManager::GetABAccess(const std::string& key) {
    auto& settings = allSettings();
    auto it = settings.find(key);
    if (it == settings.end()) {
        engine::Log::Error("ABManager: there is no A/B setting \"" + key + "\"");
        return nullptr;
    }
    return &it->second;
}

std::string ABManager::GetValueString(const std::string& key) {
    HardAB* ab = GetABAccess(key);
    return ab ? ab->GetValue() : std::string();
}

// Negative numbers read as 0, so "-1" cannot be told from "0", an unknown id or unreadable text.
// GetValueFloat keeps the sign.
int ABManager::GetValueInt(const std::string& key) {
    HardAB* ab = GetABAccess(key);
    if (!ab) return 0;
    int value = Parse<int>(ab->GetValue()).value_or(0);
    return value < 0 ? 0 : value;
}

float ABManager::GetValueFloat(const std::string& key) {
    HardAB* ab = GetABAccess(key);
    if (!ab) return 0;
    return Parse<float>(ab->GetValue()).value_or(0.0f);
}

bool ABManager::GetValueBool(const std::string& key) {
    HardAB* ab = GetABAccess(key);
    if (!ab) return false;
    const std::string& text = ab->GetValue();
    static constexpr std::string_view kTrue = "true";
    // Ignores case and compares the full length: "TRUE" is true, while "1" and "true " are false.
    // The cast is needed because tolower is undefined for negative char values.
    return std::equal(text.begin(), text.end(), kTrue.begin(), kTrue.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

// The settings map is rebuilt by the next access; pointers into the old one must not be kept.
void ABManager::ResetState() {
    isDataFetchComplete = false;
    playerConfig = PlayerConfig();
    delayedLogOwner.Reset();
    _allSettings.reset();
}
