#pragma once
// A trigger at the edge of a scene (tag "ExitZone") that leads to `nextScene`: the player
// stepping in remembers the scene left in Variables.previousScene and asks the chapter screen
// to switch. An exit reacts once per visit: the player has to step out and in again, so an
// arrival through this exit (enteredScene, set by the level start) or a refused switch does not
// fire it again while the player stands in it.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

class ExitZone : public engine::Component {
 public:
  std::string nextScene;      // empty: the exit does nothing
  bool leavingScene = false;  // the player stepped in and the switch was asked for
  bool enteredScene = false;  // the player arrived here through this exit and is still in it

  // An arrival from `previousScene`: every exit tagged "ExitZone" that leads back there is
  // marked entered; the player belongs at the last of them (in the engine's tag order), which
  // is returned. Null when no exit leads back.
  static engine::GameObject* MarkArrival(engine::Engine& engine, const std::string& previousScene);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};
