#pragma once
// The fields of the rating window's "feedback" request, in the order the game service reads
// them: "player_id" (the player's id as plain whole-number digits), "answers" (one 0/1 flag per
// problem as a JSON array) and "game_version". The rating itself is not sent.
#include <string>

#include "foundation/net/HTTPRequestData.hpp"
#include "foundation/utils/JSONListInt.hpp"

class FeedbackForm {
 public:
  static constexpr const char* kMethod = "feedback";

  // The stored id (a number) as digits: its whole part, held within the 64-bit range, NaN as 0;
  // never an exponent or a fraction ("4294967301", not "4.29497e+09").
  static std::string PlayerIdDigits(double id);
  static HTTPRequestData Fields(double playerId, const Utils::JSONList::Int& answers, const std::string& gameVersion);
};
