#pragma once
// Hit points of a spawned hostile: the type's hp plus multiplier x hp x player level, in float
// (a type of 100 at level 5 with the default 0.1 has 150).
inline float HostileHitPoints(int hp, float multiplier, int level) {
  const float base = static_cast<float>(hp);
  return base + multiplier * base * static_cast<float>(level);
}
