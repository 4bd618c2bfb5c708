#pragma once
// What the fight benchmarks count between frames: the projectiles made since the last count.
#include <algorithm>
#include <utility>
#include <vector>

#include "combat/projectiles/ExplodingProjectile.hpp"
#include "engine/core/Engine.hpp"

namespace bench_support {

// The projectiles alive now that were not in `flying`; `flying` becomes the ones alive now.
inline long NewProjectiles(engine::Engine& e, std::vector<engine::ObjectId>& flying) {
  std::vector<engine::ObjectId> now;
  long made = 0;
  for (ExplodingProjectile* p : e.FindObjectsOfType<ExplodingProjectile>()) {
    const engine::ObjectId id = p->gameObject().id();
    now.push_back(id);
    if (std::find(flying.begin(), flying.end(), id) == flying.end()) ++made;
  }
  flying = std::move(now);
  return made;
}

}  // namespace bench_support
