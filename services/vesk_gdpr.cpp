/*
 * Translates consent statuses to and from their names and reports the configured one. Show emits a
 * trace record carrying the status and changes nothing.
 */
#include "services/vesk_gdpr.h"

#include <array>
#include <utility>

#include "engine/core/trace.h"
#include "services/service_settings.h"

namespace VeskKit {
namespace {

// Both directions search this table, so a new status needs one entry here and a larger array size.
constexpr std::array<std::pair<UserStatus, std::string_view>, 4> kNames{{
    {UserStatus::NotSet, "NotSet"},
    {UserStatus::Applies, "Applies"},
    {UserStatus::DoesNotApply, "DoesNotApply"},
    {UserStatus::Unknown, "Unknown"},
}};

}  // namespace

std::string_view UserStatusName(UserStatus status) {
    for (const auto& [value, name] : kNames)
        if (value == status) return name;
    // A value outside the table, such as 7, shares this name and so reads back as
    // UserStatus::Unknown.
    return "Unknown";
}

std::optional<UserStatus> UserStatusFromName(std::string_view name) {
    // The match is exact: "applies" finds nothing.
    for (const auto& [value, known] : kNames)
        if (known == name) return value;
    return std::nullopt;
}

UserStatus VeskGDPR::Status() {
    return services::CurrentSettings().kit.consent;
}

void VeskGDPR::Show() {
    engine::Trace::Emit("kit.consent",
                        {{"op", "show"}, {"answer", {{"status", UserStatusName(Status())}}}});
}

}  // namespace VeskKit
