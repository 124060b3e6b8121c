/*
 * Lists the results of the dependency check and declares conversions between a result and its
 * name; the lookup by name returns an optional because a name may match none.
 */
#pragma once
// What Firebase's dependency check reports.
#include <optional>
#include <string_view>

namespace Firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

}  // namespace Firebase
