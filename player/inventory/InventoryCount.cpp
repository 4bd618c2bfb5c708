/*
 * Converts count texts to floats and back, and splits a count into stack size and durability.
 * Parse throws on bad text, so callers that must go on catch it.
 */
#include "player/inventory/InventoryCount.hpp"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

#include "foundation/utils/SaturatingInt.hpp"

namespace InventoryCount {
namespace {
std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

float Parse(std::string_view text) {
  // from_chars skips no leading blanks and stops at trailing ones, so both ends are cut first.
  const std::string_view s = Trimmed(text);
  float value = 0.0f;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  // from_chars also reads "nan" and "inf": neither is a count, and both would spread to merges.
  if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(value))
    throw std::invalid_argument("Count text '" + std::string(text) + "' is not a number");
  return value;
}

float Parse(const std::optional<std::string>& text) {
  if (!text) throw std::invalid_argument("Count text is missing");
  return Parse(std::string_view(*text));
}

std::string Format(float value) {
  // Seven digits with sign, point and exponent take at most 13 characters, as in -1.234567e-38, so
  // the buffer cannot run out.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
  return std::string(buf, r.ptr);
}

int StackSize(float value) { return Utils::SaturatingInt(value); }

int Durability(float value) {
  // 2.5 gives 0.5 and so 50; 3 has no fraction and counts as undamaged.
  const float fraction = value - std::trunc(value);
  if (fraction == 0.0f) return 100;
  return Utils::SaturatingInt(fraction * 100.0f);  // an infinite count has no fraction: NaN, 0
}

// At a scale of 1 the limit is about 1.9e-06; a negative remainder also counts as used up.
bool IsUsedUp(float left, float scale) { return left <= std::abs(scale) * 16.0f * FLT_EPSILON; }

std::string Add(std::string_view a, std::string_view b) { return Format(Parse(a) + Parse(b)); }

}  // namespace InventoryCount
