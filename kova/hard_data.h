#pragma once
// A typed setting bound to one key of the preference store: read once at construction,
// held in memory, written back on every assignment.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/datetime/date_time.h"
#include "engine/prefs/player_prefs.h"

namespace KOVA {

template <class T>
class HardData {
  public:
    enum class SettingTypes {
        _bool = 0,
        _int = 1,
        _float = 2,
        _string = 3,
        _dateTime = 4,
        _UNDEFINEDTYPE = 5
    };

    // Every key a setting of this T was built with, in order, duplicates included.
    static inline std::vector<std::string> keyList;

    HardData(std::string Key, T initValue) : localValue(std::move(initValue)), type(KindOf()) {
        if (type == SettingTypes::_UNDEFINEDTYPE) engine::Log::Error("Undefined setting type!!!");
        savedKey = std::move(Key);
        for (const std::string& listed : keyList)
            if (listed == savedKey) {
                engine::Log::Warning("Duplicate keys: " + savedKey + "!");
                break;
            }
        keyList.push_back(savedKey);
        loadFromPref();
        saveToPref();
    }

    // Served from memory: free to read every frame.
    const T& value() const { return localValue; }
    // Always writes, also when the value is unchanged.
    void SetValue(T newValue) {
        localValue = std::move(newValue);
        saveToPref();
    }
    HardData& operator=(T newValue) {
        SetValue(std::move(newValue));
        return *this;
    }
    operator const T&() const { return localValue; }

    const std::string& GetKey() const { return savedKey; }

    void saveToPref() {
        const std::string& key = savedKey;
        if constexpr (std::same_as<T, bool>)
            engine::PlayerPrefs::SetInt(key, localValue ? 1 : 0);
        else if constexpr (std::same_as<T, std::int32_t>)
            engine::PlayerPrefs::SetInt(key, localValue);
        else if constexpr (std::same_as<T, float>)
            engine::PlayerPrefs::SetFloat(key, localValue);
        else if constexpr (std::same_as<T, std::string>)
            engine::PlayerPrefs::SetString(key, localValue);
        else if constexpr (std::same_as<T, engine::DateTime>)
            engine::PlayerPrefs::SetString(key, std::to_string(localValue.Ticks()));
        else
            engine::Log::Error("Pref saving not defined for this type");
    }

    // Keeps the cached value when the store has no entry for the key. Whatever the store's
    // typed read gives is taken; a stored date-time that is not a tick count is logged and
    // leaves the cached value.
    void loadFromPref() {
        const std::string& key = savedKey;
        if (!engine::PlayerPrefs::HasKey(key)) return;
        if constexpr (std::same_as<T, bool>)
            localValue = engine::PlayerPrefs::GetInt(key) != 0;
        else if constexpr (std::same_as<T, std::int32_t>)
            localValue = engine::PlayerPrefs::GetInt(key);
        else if constexpr (std::same_as<T, float>)
            localValue = engine::PlayerPrefs::GetFloat(key);
        else if constexpr (std::same_as<T, std::string>)
            localValue = engine::PlayerPrefs::GetString(key);
        else if constexpr (std::same_as<T, engine::DateTime>)
            LoadDateTime(key);
        else
            engine::Log::Error("Pref loading not defined for this type");
    }

    // Deletes every listed key of this T; live settings keep their cached values.
    static void ResetAllHardData() {
        for (const std::string& key : keyList) engine::PlayerPrefs::DeleteKey(key);
    }

    std::string savedKey;
    T localValue;
    SettingTypes type;

  private:
    static constexpr SettingTypes KindOf() {
        if constexpr (std::same_as<T, bool>)
            return SettingTypes::_bool;
        else if constexpr (std::same_as<T, std::int32_t>)
            return SettingTypes::_int;
        else if constexpr (std::same_as<T, float>)
            return SettingTypes::_float;
        else if constexpr (std::same_as<T, std::string>)
            return SettingTypes::_string;
        else if constexpr (std::same_as<T, engine::DateTime>)
            return SettingTypes::_dateTime;
        else
            return SettingTypes::_UNDEFINEDTYPE;
    }

    void LoadDateTime(const std::string& key) requires std::same_as<T, engine::DateTime> {
        std::string text = engine::PlayerPrefs::GetString(key);
        std::string_view digits = text;
        while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
            digits.remove_prefix(1);
        while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
            digits.remove_suffix(1);
        if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
        std::int64_t ticks = 0;
        auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), ticks);
        if (digits.empty() || parsed.ec != std::errc() ||
            parsed.ptr != digits.data() + digits.size()) {
            engine::Log::Error("HardData: the stored date-time \"" + text + "\" under \"" + key +
                               "\" is not a tick count; keeping " + localValue.ToString());
            return;
        }
        auto time = engine::DateTime::FromTicks(ticks);
        if (!time) {
            engine::Log::Error("HardData: the stored date-time " + text + " under \"" + key +
                               "\" is out of range; keeping " + localValue.ToString());
            return;
        }
        localValue = *time;
    }
};

}  // namespace KOVA
