#include "ui/hud/AmmoBar.hpp"

#include <algorithm>
#include <cstdint>

namespace AmmoBar {

namespace {
constexpr engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
// One below the counter, in 64 bits so INT_MIN cannot wrap.
int Shown(int counter) { return static_cast<int>(std::max<std::int64_t>(std::int64_t{counter} - 1, 0)); }
}  // namespace

engine::Color Band(float percent) {
  if (percent < 30.0f) return Rgb(224, 35, 7);
  if (percent < 70.0f) return Rgb(249, 154, 3);
  return Rgb(108, 204, 90);
}

Reading Read(int maxAmmo, int totalAmmo, int clipAmmo) {
  Reading r;
  r.total = Shown(totalAmmo);
  r.clip = Shown(clipAmmo);
  // total x 100 / max rather than total / max x 100: 9 of 30 is exactly 30 %, the orange band.
  if (maxAmmo > 0) r.percent = static_cast<float>(static_cast<double>(r.total) * 100.0 / maxAmmo);
  r.fill = r.percent / 100.0f;
  r.colour = Band(r.percent);
  return r;
}

int ClipAfterReload(int clipSize, int totalAmmo) {
  if (Shown(totalAmmo) <= 0) return 0;
  return Shown(clipSize);
}

}  // namespace AmmoBar
