/*
 * Builds one list per slot by appending the premium pieces to the normal ones, and turns an item
 * id into a position that exists in such a list. The joined lists are copies, so a later change to
 * an _N or _P list shows only after JoinPieces runs again.
 */
#include "game/run/character_elements.h"

#include <string>

#include "engine/core/log.h"

namespace {
template <class T>
std::vector<T> Joined(const std::vector<T>& normal, const std::vector<T>& premium) {
    std::vector<T> out;
    out.reserve(normal.size() + premium.size());
    out.insert(out.end(), normal.begin(), normal.end());
    out.insert(out.end(), premium.begin(), premium.end());
    return out;
}
}  // namespace

void CharacterElements::Awake() {
    JoinPieces();
}

void CharacterElements::JoinPieces() {
    hair = Joined(hair_N, hair_P);
    body = Joined(body_N, body_P);
    tutu = Joined(tutu_N, tutu_P);
    acce = Joined(acce_N, acce_P);
}

std::optional<std::size_t> CharacterElements::Pick(int id, std::size_t count,
                                                   std::string_view what) {
    // The sign is tested before the cast, since a negative id would turn into a huge size_t. With
    // a count of 5, ids 0 to 4 pass through, while 5 and -1 go on to the fallback.
    if (id >= 0 && static_cast<std::size_t>(id) < count) return static_cast<std::size_t>(id);
    // Must come before the fallback: an empty list has no item 0 to offer.
    if (count == 0) {
        engine::Log::Error("CharacterElements: no " + std::string(what) + " pieces for item " +
                           std::to_string(id));
        return std::nullopt;
    }
    engine::Log::Warning("CharacterElements: " + std::string(what) + " item " + std::to_string(id) +
                         " is not one of the " + std::to_string(count) + "; using item 0");
    return 0;
}
