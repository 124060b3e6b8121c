#pragma once
// The session that outlives every scene: saved progress, the world clock, and the boot
// into the current level.
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/datetime/date_time.h"
#include "engine/resources/field_table.h"
#include "game/shop/item_type.h"

// Where the world time comes from; a settings asset so a build can point elsewhere.
struct WorldTimeSettings {
    std::string url = "http://worldtimeapi.org/api/ip";
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"url", &WorldTimeSettings::url}};
    }
    static constexpr const char* kResourcePath = "Game/WorldTime";
};

class GameManager : public engine::Behaviour<GameManager> {
  public:
    // The world-time service's reply; other members are ignored.
    struct TimeData {
        std::string datetime;
    };

    // Stored progress beyond these counts as damaged and reads as the nearest bound.
    static constexpr int kMaxStoredLevel = 1'000'000;
    static constexpr int kMaxStoredCoin = 1'000'000'000;

    int currentLevel = 0;
    int currentGift = 0;
    int numberOfLevel = 1;
    int levelToLoad = 0;
    int totalCoin = 0;
    bool isPlayingBonus = false;
    engine::DateTime startDateTime = engine::DateTime::Now();
    engine::DateTime nextGiftTime;
    std::string LEVEL = "level";
    std::string COIN = "coin";
    std::string GIFT = "gift";
    std::string worldTimeUrl;  // empty: read WorldTimeSettings at creation

    static engine::Ref<GameManager> Instance;

    void SaveCoin(int c);
    void UpdateLevel();
    void UpdateGift();
    engine::DateTime GetCurrentDateTime() const;
    static std::string GetKey(ItemType type, int id);

    void GetSavedData();
    engine::Routine GetTime();
    void GetNextTime();
    // Empty when the text holds no usable date and time.
    static std::optional<engine::DateTime> ParseDateTime(const std::string& datetime);
    // The world-time service's reply body read; an empty datetime when it holds none.
    static TimeData ReadTimeReply(std::string_view body);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine StartRoutine();
    bool duplicate_ = false;
};
