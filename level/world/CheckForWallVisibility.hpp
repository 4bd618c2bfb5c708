#pragma once
// Keeps the survivor visible behind walls: each frame while the survivor is alive, the line from
// the follow camera to a point one unit above the player is cast against the walls (the layer
// "isDisappearing"), and the player's outline highlight is on while a wall stands in it. One per
// level scene; the level start binds it to each player it places (SetPlayerAndCamera).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "level/world/HiddenWalls.hpp"

namespace engine {
class Camera;
class Outline;
}  // namespace engine
class PlayerManager;

class CheckForWallVisibility : public engine::Behaviour {
 public:
  engine::Handle<engine::GameObject> player;
  engine::Handle<engine::Camera> playerCamera;
  engine::Handle<PlayerManager> ch;
  engine::Handle<engine::Outline> playerHighlightEffect;
  float fadeSpeed = 2.0f;  // not used: the walls stay drawn
  HiddenWalls hiddenWalls;
  std::map<std::string, bool> transitionStatus;  // not used
  float RayLength = 60.0f;  // the camera-to-target distance of the last check

  // Binds to the object tagged "Player": its follow camera ("PlayerCamera" beside it), its
  // outline highlight and its character. Missing pieces stay unset (no check, or no outline).
  void SetPlayerAndCamera();
  // One check (what each frame does).
  void Check();

 protected:
  void Update() override { Check(); }

 private:
  std::uint32_t wallMask_ = 0;
  bool maskKnown_ = false;
  std::vector<engine::GameObject*> hits_, dropped_;  // reused each frame
};
