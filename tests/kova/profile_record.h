#pragma once
// A record with a field of every kind the XML storage writes: the storage tests and its
// fuzz target read and write it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/resources/field_table.h"

namespace fixtures {

enum class Rank { Bronze = 0, Silver = 1, Gold = 2 };

constexpr auto EnumNames(Rank) {
    return std::to_array<engine::EnumName<Rank>>(
        {{Rank::Bronze, "Bronze"}, {Rank::Silver, "Silver"}, {Rank::Gold, "Gold"}});
}

struct Badge {
    std::string title;
    int level = 0;
    bool operator==(const Badge&) const = default;

    // Stored under a name of its own.
    static constexpr std::string_view XmlTypeName = "Medal";
    static constexpr auto Fields() {
        return std::tuple{engine::Field{"title", &Badge::title},
                          engine::Field{"level", &Badge::level}};
    }
};

struct Profile {
    int coins = 0;
    float speed = 0;
    double ratio = 0;
    bool vip = false;
    std::string name;
    Rank rank = Rank::Bronze;
    std::int64_t ticks = 0;
    Badge badge;
    std::vector<int> scores;
    std::vector<Badge> badges;
    bool operator==(const Profile&) const = default;

    static constexpr auto Fields() {
        return std::tuple{
            engine::Field{"coins", &Profile::coins},   engine::Field{"speed", &Profile::speed},
            engine::Field{"ratio", &Profile::ratio},   engine::Field{"vip", &Profile::vip},
            engine::Field{"name", &Profile::name},     engine::Field{"rank", &Profile::rank},
            engine::Field{"ticks", &Profile::ticks},   engine::Field{"badge", &Profile::badge},
            engine::Field{"scores", &Profile::scores}, engine::Field{"badges", &Profile::badges}};
    }
};

}  // namespace fixtures
