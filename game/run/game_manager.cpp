/*
 * Keeps a single session object alive across scene loads. The first instance registers itself in
 * Awake, reads the stored progress and gift time, and begins fetching the world time without
 * waiting for it; Start then boots into the current level. Any further instance destroys itself
 * and takes no part in this. SaveCoin changes and stores the total in one call, whereas for the
 * level and the gift the caller changes the field first and then calls UpdateLevel or UpdateGift.
 */
#include "game/run/game_manager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/net/http.h"
#include "engine/prefs/player_prefs.h"
#include "engine/resources/resources.h"
#include "game/run/run_services.h"

engine::Ref<GameManager> GameManager::Instance;

namespace {

// Stored numbers are outside input: a value out of range is logged and clamped.
int ReadStored(const std::string& key, int low, int high) {
    // A key that was never stored reads as 0, which lies within each range used here, so a new
    // player causes no warning.
    int value = engine::PlayerPrefs::GetInt(key, 0);
    if (value < low || value > high) {
        int fixed = std::clamp(value, low, high);
        engine::Log::Warning("stored \"" + key + "\" = " + std::to_string(value) +
                             " is out of range " + std::to_string(low) + ".." +
                             std::to_string(high) + "; using " + std::to_string(fixed));
        // The clamped value is returned but not written back; the stored one stays until its key
        // is next saved.
        return fixed;
    }
    return value;
}

}  // namespace

void GameManager::Awake() {
    if (Instance && Instance.get() != this) {
        duplicate_ = true;
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
    GetSavedData();
    StartCoroutine(GetTime());
    GetNextTime();
}

void GameManager::Start() {
    // Keeps a rejected duplicate from starting a second boot if its Start still runs after
    // Destroy.
    if (duplicate_) return;
    StartCoroutine(StartRoutine());
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving session.
    if (Instance.get() == this) Instance.Reset();
}

void GameManager::GetSavedData() {
    totalCoin = ReadStored(COIN, 0, kMaxStoredCoin);
    currentLevel = ReadStored(LEVEL, 0, kMaxStoredLevel);
    currentGift = ReadStored(GIFT, 0, kMaxStoredLevel);
}

void GameManager::SaveCoin(int c) {
    // Added in 64 bits because the int sum could overflow: 2,000,000,000 + 500,000,000 is held at
    // 2,147,483,647. A negative c takes coins away.
    auto sum = static_cast<std::int64_t>(totalCoin) + c;
    totalCoin = static_cast<int>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    engine::PlayerPrefs::SetInt(COIN, totalCoin);
}

void GameManager::UpdateLevel() {
    engine::PlayerPrefs::SetInt(LEVEL, currentLevel);
}

void GameManager::UpdateGift() {
    engine::PlayerPrefs::SetInt(GIFT, currentGift);
}

engine::DateTime GameManager::GetCurrentDateTime() const {
    return startDateTime.AddSeconds(engine::Time::realtimeSinceStartup());
}

std::string GameManager::GetKey(ItemType type, int id) {
    return "Item_" + ItemTypeName(type) + "_" + std::to_string(id);
}

GameManager::TimeData GameManager::ReadTimeReply(std::string_view body) {
    // The last argument turns parse exceptions off: a malformed body gives a discarded value,
    // which is not an object, and so ends as an empty datetime.
    auto json = nlohmann::json::parse(body, nullptr, false);
    TimeData data;
    if (json.is_object() && json.contains("datetime") && json["datetime"].is_string())
        data.datetime = json["datetime"].get<std::string>();
    return data;
}

engine::Routine GameManager::GetTime() {
    // A URL set on the component takes precedence over the settings asset.
    std::string url = worldTimeUrl;
    if (url.empty())
        url = engine::Resources::Load<WorldTimeSettings>(WorldTimeSettings::kResourcePath).url;
    auto request = engine::Http::Get(url);
    while (request->pending()) co_await engine::NextFrame();
    // No network or an error status: the clock stays on the device time.
    if (!request->succeeded()) co_return;
    TimeData data = ReadTimeReply(request->body());
    if (data.datetime.empty()) {
        engine::Log::Warning("world time from " + url + ": the reply holds no \"datetime\" text");
        co_return;
    }
    if (auto parsed = ParseDateTime(data.datetime)) {
        startDateTime = *parsed;
    } else {
        engine::Log::Warning("world time from " + url + ": cannot read \"" + data.datetime + "\"");
    }
}

void GameManager::GetNextTime() {
    std::string text = engine::PlayerPrefs::GetString("daily_gift_timer", "0");
    std::int64_t serialized = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), serialized);
    // Comparing end with the end of the text rejects trailing characters, so "12x" fails although
    // 12 was read. On failure nextGiftTime keeps its value.
    if (error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("stored \"daily_gift_timer\" = \"" + text +
                             "\" is not a whole number");
        return;
    }
    if (auto time = engine::DateTime::FromBinary(serialized)) {
        nextGiftTime = *time;
    } else {
        engine::Log::Warning("stored \"daily_gift_timer\" = \"" + text + "\" is not a date-time");
    }
}

// Takes the date from the start of the text and the first clock time found in it, then joins them
// with a space. A fraction and a zone offset are dropped, so "03:04:05.678+01:00" contributes
// "03:04:05" unshifted. A part that is not found stays empty, and the outcome is then up to
// DateTime::Parse.
std::optional<engine::DateTime> GameManager::ParseDateTime(const std::string& datetime) {
    static const std::regex datePattern(R"(^\d{4}-\d{2}-\d{2})");
    static const std::regex timePattern(R"(\d{2}:\d{2}:\d{2})");
    std::smatch match;
    std::string date = std::regex_search(datetime, match, datePattern) ? match.str() : "";
    std::string time = std::regex_search(datetime, match, timePattern) ? match.str() : "";
    return engine::DateTime::Parse(date + " " + time);
}

engine::Routine GameManager::StartRoutine() {
    co_await engine::WaitForSeconds(1.0f);
    // When a fetch is set, the level loads only after it has finished.
    if (auto& fetch = RunServices::Get().abFetch) co_await fetch();
    int levels = numberOfLevel;
    if (levels < 1) {
        engine::Log::Error("GameManager: numberOfLevel is " + std::to_string(levels) + "; using 1");
        levels = 1;
    }
    // Wraps the level count onto scenes 1 to levels: with 5 levels, currentLevel 0 loads scene 1,
    // 4 loads scene 5 and 5 loads scene 1 again. Adding levels before the second remainder keeps a
    // negative level in range, so -1 gives scene 5.
    levelToLoad = ((currentLevel % levels) + levels) % levels + 1;
    engine::SceneManager::LoadScene(levelToLoad);
}
