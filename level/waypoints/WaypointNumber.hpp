#pragma once
// A waypoint's number from its object's name: what is left after removing every "Waypoint",
// surrounding blanks allowed ("Waypoint12" is 12). None when that is not a whole number.
#include <optional>
#include <string_view>

namespace WaypointNumber {

std::optional<int> FromName(std::string_view name);

}  // namespace WaypointNumber
