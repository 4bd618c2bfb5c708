/*
 * Plain arithmetic for the results window: each result depends on the arguments alone.
 */
#include "ui/windows/RaidScore.hpp"

#include <cstdint>

#include "foundation/utils/SaturatingInt.hpp"

int RaidScore::Stars(int xp, int money, int seconds) {
  if (seconds <= 0) return 0;
  const std::int64_t total = static_cast<std::int64_t>(xp) + money;
  // Whole-number division: 30 earned in 100 s first reaches 1 at i = 3 (120 / 100), which gives 5
  // - 3 = 2 stars.
  for (int i = 0; i < 5; ++i)
    if ((i + 1) * total / seconds >= 1) return 5 - i;
  return 0;
}

std::string RaidScore::TimeText(int seconds) {
  const int v = seconds < 0 ? 0 : seconds;
  const std::string minutes = std::to_string(v / 60);
  const std::string rest = std::to_string(v % 60);
  return (v < 600 ? "0" : "") + minutes + ":" + (v % 60 < 10 ? "0" : "") + rest;
}

int RaidScore::Doubled(int amount) { return Utils::SaturatingInt(2.0 * amount); }
