#pragma once
// The rules chests and resource chests share, without the engine: the state a stored refill time
// gives at a scene start, the prize draw, and the countdown text of a resource chest. The
// components (BaseCharacterManager's chest mode, GenericResourceHandler) apply them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Random;
}

namespace ChestRules {

// A chest's state at its start from its stored `open_time` and now (whole UTC seconds): ready
// once now is 1 s or more past it; else a countdown of open_time - now seconds (0 when they are
// equal: ready at the countdown's first step). A countdown beyond the int range saturates.
struct StartState {
  bool ready = true;
  int timer = 0;  // seconds left; 0 when ready
};
StartState FromOpenTime(std::int64_t openTime, std::int64_t now);

// The refill time stored when a chest is emptied at `now`: now + reloadTime, saturating.
std::int64_t RefillTime(std::int64_t now, int reloadTime);

// One prize drawn uniformly from the ids `known` accepts (an Equipment row exists); the others
// are left out of the draw and named in `skipped`. 0 when none is left (an empty list). The
// random source is used only when there is a choice: a single prize takes no draw, so a chest
// with one prize leaves the scene's other draws (the characters' weapons, money) as they were.
int DrawPrize(const std::vector<int>& prizes, engine::Random& random, const std::function<bool(int)>& known,
              std::vector<int>* skipped = nullptr);

// The countdown text of a resource chest: below 60 the plain seconds ("5", "59"); from 5941 on
// hours and minutes ("01:39"); otherwise minutes and seconds ("01:00", "99:00"); each part of
// two digits or less below 10 gets a leading "0". Negative values count as seconds below 60.
std::string ConvertTime(int secs);

}  // namespace ChestRules
