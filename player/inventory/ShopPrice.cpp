#include "player/inventory/ShopPrice.hpp"

#include <climits>
#include <cmath>
#include <cstdint>

namespace ShopPrice {

std::optional<int> Purchase(int price) {
  if (price < 0) return std::nullopt;
  const std::int64_t cost = std::int64_t{3} * price;
  if (cost > INT_MAX) return std::nullopt;
  return static_cast<int>(cost);
}

std::optional<int> Sale(int price, float count) {
  if (price < 0 || !std::isfinite(count) || count < 0.0f) return std::nullopt;
  // float x float, as the count codec works: 1.1 pieces at 10 pay 11, not 12.
  const float pay = std::ceil(static_cast<float>(price) * count);
  if (!std::isfinite(pay) || pay >= 2147483648.0f) return std::nullopt;
  return static_cast<int>(pay);
}

}  // namespace ShopPrice
