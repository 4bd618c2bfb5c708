#pragma once
// What a change does to a stored currency balance (a named variable's number). Balances are
// whole numbers within the int range; a stored one outside it (beyond 2^31, or not finite) is
// left as stored, and judged by its true value, never by a saturated one.
#include <optional>
#include <string>

namespace CurrencyBalance {

// The balance after adding `amount`; none when the balance is not finite (NaN + x is no
// balance) or a credit would take it past INT_MAX, a debit past INT_MIN. A debit from a
// balance above the range is allowed: it moves towards the range.
std::optional<double> Changed(double balance, int amount);

// Why a stored balance is suspect ("negative", "not finite", "beyond the int range"); empty
// for an ordinary one.
std::string Problem(double balance);

}  // namespace CurrencyBalance
