/*
 * Works out chest timing, prize draws and countdown text from its arguments alone, with no state
 * kept between calls. A caller stores what RefillTime gives and later hands it to FromOpenTime,
 * which turns it back into ready or a count of seconds that ConvertTime can show. The time
 * functions clamp where a result would not fit, because signed overflow is undefined in C++.
 */
#include "combat/loot/ChestRules.hpp"

#include <climits>

#include "engine/core/Random.hpp"

namespace ChestRules {

StartState FromOpenTime(std::int64_t openTime, std::int64_t now) {
  StartState s;
  // Stored values are any 64-bit integers: compared first, then a difference that cannot wrap.
  if (now > openTime) return s;  // 1 s or more past: ready
  // openTime >= now; the difference still overflows when now is far below 0.
  const std::int64_t left = now < 0 && openTime > INT64_MAX + now ? INT64_MAX : openTime - now;
  s.ready = false;
  s.timer = left > INT_MAX ? INT_MAX : static_cast<int>(left);
  return s;
}

std::int64_t RefillTime(std::int64_t now, int reloadTime) {
  if (reloadTime > 0 && now > INT64_MAX - reloadTime) return INT64_MAX;
  // Subtracting a negative reloadTime moves INT64_MIN upwards, so the test itself cannot overflow.
  if (reloadTime < 0 && now < INT64_MIN - reloadTime) return INT64_MIN;
  return now + reloadTime;
}

int DrawPrize(const std::vector<int>& prizes, engine::Random& random, const std::function<bool(int)>& known,
              std::vector<int>* skipped) {
  std::vector<int> drawable;
  drawable.reserve(prizes.size());
  for (int id : prizes) {
    if (known && known(id)) drawable.push_back(id);
    else if (skipped) skipped->push_back(id);
  }
  if (drawable.empty()) return 0;
  if (drawable.size() == 1) return drawable.front();
  // The result indexes without a check, so it relies on Range staying below its second argument:
  // three ids need 0, 1 or 2.
  const int index = random.Range(0, static_cast<int>(drawable.size()));
  return drawable[static_cast<std::size_t>(index)];
}

namespace {
std::string TwoDigits(int part) {
  std::string text = std::to_string(part);
  if (part <= 9) text.insert(text.begin(), '0');
  return text;
}
}  // namespace

std::string ConvertTime(int secs) {
  if (secs < 60) return std::to_string(secs);
  // 5940 is the last value shown as minutes ("99:00"). Beyond it the seconds are dropped: 7325
  // gives 2 hours and 125 / 60 = 2 minutes, "02:02".
  if (secs >= 5941) {
    const int hours = secs / 3600;
    const int minutes = (secs - hours * 3600) / 60;
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
  }
  return TwoDigits(secs / 60) + ":" + TwoDigits(secs % 60);
}

}  // namespace ChestRules
