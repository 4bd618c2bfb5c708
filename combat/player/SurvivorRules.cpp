/*
 * Turns plain values into decisions and keeps no state: the caller stores the returned timers and
 * totals and passes them in again next time.
 */
#include "combat/player/SurvivorRules.hpp"

#include <cmath>

namespace SurvivorRules {

FrameStep Frame(const FrameState& s, float dt) {
  FrameStep out;
  out.attackTimer = s.attackTimer;
  out.moveTimer = s.moveTimer;
  if (s.locked) return out;
  if (out.attackTimer > 0.0f) out.attackTimer -= dt;
  // The release looks at the timer before this frame's time is taken off, the attack after. With
  // dt 0.02 and both timers at 0.01, the attack may come now, but the controller is released next
  // frame.
  if (out.moveTimer > 0.0f)
    out.moveTimer -= dt;
  else
    out.releaseController = s.hasController && s.ranged && !s.examiningBody;
  out.walk = true;
  // A dead survivor's held button would go on spending ammunition and food.
  out.attack = s.firing && s.active && out.attackTimer <= 0.0f;
  return out;
}

Walked Walk(float total, float distance) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(distance >= 0.0f) || !std::isfinite(distance)) return {total, false};
  const float walked = total + distance;
  // The surplus is dropped: 95 plus 7 gives 102, and the count restarts at 0, not 2.
  if (walked > kBootWearDistance) return {0.0f, true};
  return {walked, false};
}

std::optional<WeaponKind> KindOfGunType(int gunType) {
  switch (gunType) {
    case 1: return WeaponKind{"knife", "melee"};
    case 2: return WeaponKind{"axe", "melee"};
    case 3: return WeaponKind{"pistol", "ranged"};
    case 4: return WeaponKind{"rifle", "ranged"};
    case 5: return WeaponKind{"throwing", "ranged"};
    case 6: return WeaponKind{"grenade", "ranged"};
    case 7: return WeaponKind{"shotgun", "ranged"};
    default: return std::nullopt;
  }
}

float HpPercent(float hp, float dictHP) {
  if (!(dictHP > 0.0f) || !std::isfinite(dictHP)) return 0.0f;
  const float percent = hp / dictHP * 100.0f;
  // There is no upper cap: 150 of 100 gives 150.
  return std::isfinite(percent) && percent > 0.0f ? percent : 0.0f;
}

}  // namespace SurvivorRules
