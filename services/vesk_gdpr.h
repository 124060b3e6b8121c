#pragma once
// The kit's consent module: the player's consent status and the kit's consent screen.
#include <optional>
#include <string_view>

namespace VeskKit {

enum class UserStatus { NotSet = 0, Applies = 1, DoesNotApply = 2, Unknown = 3 };

// "NotSet", "Applies", "DoesNotApply" or "Unknown".
std::string_view UserStatusName(UserStatus status);
std::optional<UserStatus> UserStatusFromName(std::string_view name);

class VeskGDPR {
  public:
    // As configured; not traced, since screens poll it.
    static UserStatus Status();
    // Opens the consent screen (traced `kit.consent`).
    static void Show();
};

}  // namespace VeskKit
