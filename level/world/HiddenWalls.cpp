/*
 * Merges a frame's hits into a list that outlives the frame, matching walls by id, then removes
 * those not hit.
 */
#include "level/world/HiddenWalls.hpp"

#include <algorithm>

bool HiddenWalls::Step(const std::vector<engine::GameObject*>& hits, std::vector<engine::GameObject*>& dropped) {
  found_.clear();
  for (engine::GameObject* wall : hits) {
    if (!wall) continue;
    found_.push_back(wall->id());
    const bool listed = std::any_of(walls_.begin(), walls_.end(),
                                    [&](const engine::Handle<engine::GameObject>& h) { return h.id() == wall->id(); });
    if (!listed) walls_.emplace_back(wall);
  }
  // Taken before the erase: with one wall listed and no hits, this call returns true and the next
  // returns false.
  const bool outline = !walls_.empty();
  auto gone = [&](const engine::Handle<engine::GameObject>& h) {
    engine::GameObject* wall = h.Get();
    if (wall && std::find(found_.begin(), found_.end(), wall->id()) != found_.end()) return false;
    // A destroyed wall is removed without being reported, as no object is left to hand over.
    if (wall) dropped.push_back(wall);
    return true;
  };
  walls_.erase(std::remove_if(walls_.begin(), walls_.end(), gone), walls_.end());
  return outline;
}
