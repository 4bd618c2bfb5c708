#include "player/windows/GridRules.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "player/inventory/InventoryCount.hpp"

namespace GridRules {

CellFate FateOf(int placeType, int coloreTypeDigit, int filterType) {
  if ((placeType >= 1 && placeType <= 6) || placeType == 8) return CellFate::Wearable;
  if (filterType > 0 && placeType != filterType && coloreTypeDigit != filterType) return CellFate::FilterMismatch;
  if (placeType >= 11 && filterType != 0 && filterType != 3) return CellFate::WeaponFilter;
  return CellFate::Keep;
}

std::optional<Split> SplitStack(float count) {
  if (!std::isfinite(count) || count <= 1) return std::nullopt;
  const float half = std::ceil(count * 0.5f);
  float kept = count - half;
  // What is left is the worn fraction; float error alone is no stack.
  if (InventoryCount::IsUsedUp(kept, count)) kept = 0;
  if (kept <= 0) return std::nullopt;
  return Split{kept, std::max(half, 1.0f), half > 1};
}

Arrow ArrowFor(int previous, int next) {
  if (next > previous) return Arrow::Up;
  if (next < previous) return Arrow::Down;
  return Arrow::Hidden;
}

bool Influences(const DictTypes::Equipment& item, int k) {
  float factor = 1;
  switch (k) {
    case 1: factor = item.influence_attack; break;
    case 2: factor = item.influence_speed; break;
    case 3: factor = item.influence_shoot; break;
    case 4: factor = item.influence_health; break;
    default: return false;
  }
  return factor != 1 && factor != 0;
}

namespace {

std::string WithPoint(const std::string& text) {
  if (text.size() <= 3) return text;
  const std::size_t head = text.size() - 3;
  return text.substr(0, head) + "." + text.substr(head);
}

}  // namespace

std::string MoneyText(int amount) { return WithPoint(std::to_string(amount)); }

std::string MoneyText(double amount) {
  if (!std::isfinite(amount)) return "0";
  if (amount == 0.0) amount = 0.0;  // no "-0"
  // Fixed notation with the shortest digits that read back as the same double: the largest
  // double needs 309 digits before the point, the smallest one 324 after it.
  char buffer[400];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return WithPoint(std::string(buffer, end));
}

}  // namespace GridRules
