/*
 * Builds the rating window's request fields; Fields passes the id through PlayerIdDigits, so the
 * number is already plain digits when it enters the request.
 */
#include "ui/windows/FeedbackForm.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

std::string FeedbackForm::PlayerIdDigits(double id) {
  if (std::isnan(id)) return "0";
  // 2^63 is the first double beyond the range; the lowest end is exact.
  constexpr double kBeyond = 9223372036854775808.0;
  // Casting a double outside the int64 range is undefined, so both ends are cut off before the
  // cast below.
  if (id >= kBeyond) return std::to_string(std::numeric_limits<std::int64_t>::max());
  if (id <= -kBeyond) return std::to_string(std::numeric_limits<std::int64_t>::min());
  return std::to_string(static_cast<std::int64_t>(id));
}

HTTPRequestData FeedbackForm::Fields(double playerId, const Utils::JSONList::Int& answers,
                                     const std::string& gameVersion) {
  return HTTPRequestData{
      {"player_id", PlayerIdDigits(playerId)},
      {"answers", answers.ToJSON()},
      {"game_version", gameVersion},
  };
}
