#pragma once
// What the shop charges and pays. A purchase costs three times the item's price; a sale pays
// the price times the row's count (stack and durability fraction together) rounded up, worked
// in the 32-bit float arithmetic the count texts use, so 2.5 pieces at price 10 pay 25.
// Neither ever gives a negative amount or one beyond the int range: such prices are refused.
#include <optional>

namespace ShopPrice {

// 3 x price; none for a negative price or a product beyond the int range.
std::optional<int> Purchase(int price);

// price x count rounded up; none for a negative price, a count that is negative or not
// finite, or a result beyond the int range.
std::optional<int> Sale(int price, float count);

// Whether a balance (a named variable's number) covers the cost.
inline bool Affords(double balance, int cost) { return balance >= static_cast<double>(cost); }

}  // namespace ShopPrice
