/*
 * Works out and judges currency balances without storing anything.
 */
#include "player/state/CurrencyBalance.hpp"

#include <climits>
#include <cmath>

namespace CurrencyBalance {

std::optional<double> Changed(double balance, int amount) {
  if (!std::isfinite(balance)) return std::nullopt;
  const double result = balance + amount;
  // Each limit is tested only in the direction of the change: 3000000000 less 5 gives 2999999995,
  // while adding 5 is refused.
  if (amount > 0 && result > static_cast<double>(INT_MAX)) return std::nullopt;
  if (amount < 0 && result < static_cast<double>(INT_MIN)) return std::nullopt;
  return result;
}

std::string Problem(double balance) {
  // Tested first, as NaN would slip through every comparison below.
  if (!std::isfinite(balance)) return "not finite";
  if (balance > static_cast<double>(INT_MAX) || balance < static_cast<double>(INT_MIN)) return "beyond the int range";
  if (balance < 0) return "negative";
  return {};
}

}  // namespace CurrencyBalance
