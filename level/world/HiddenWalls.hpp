#pragma once
// The walls standing between the camera and the player, kept frame by frame: a frame's hits
// join the list, the outline is decided, and only then are the walls that left the line
// dropped, so the outline goes off one frame after the last wall leaves. A destroyed wall
// counts as having left.
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

class HiddenWalls {
 public:
  // One frame: `hits` are the walls on the line now (repeats are fine). Returns whether the
  // outline is to be on (a wall is listed once the hits joined); `dropped` receives the walls
  // taken off the list, whose renderers the caller switches back on.
  bool Step(const std::vector<engine::GameObject*>& hits, std::vector<engine::GameObject*>& dropped);

  const std::vector<engine::Handle<engine::GameObject>>& walls() const { return walls_; }
  std::vector<engine::Handle<engine::GameObject>>& walls() { return walls_; }

 private:
  std::vector<engine::Handle<engine::GameObject>> walls_;
  std::vector<engine::ObjectId> found_;  // this frame's, kept to spare an allocation a frame
};
