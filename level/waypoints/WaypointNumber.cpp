/*
 * Turns an object's name into a number and reports text that does not fit as none instead of
 * guessing.
 */
#include "level/waypoints/WaypointNumber.hpp"

#include <charconv>
#include <string>

namespace WaypointNumber {

std::optional<int> FromName(std::string_view name) {
  static constexpr std::string_view kWord = "Waypoint";
  std::string rest(name);
  // Each search resumes at the cut, so "WaypointWaypoint7" leaves "7".
  for (std::size_t at = rest.find(kWord); at != std::string::npos; at = rest.find(kWord, at)) rest.erase(at, kWord.size());
  const auto first = rest.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const auto last = rest.find_last_not_of(" \t");
  std::string_view digits(rest.data() + first, last - first + 1);
  // from_chars accepts a minus sign but no plus, so one plus is dropped.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Text left over, as in "12a", or a number too large for int gives none.
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
  return value;
}

}  // namespace WaypointNumber
