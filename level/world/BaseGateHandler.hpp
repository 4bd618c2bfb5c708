#pragma once
// A gate in a base's fence, driving the raid cycle. A raid gate (the way out) stays solid while
// the survivor has no energy or no food, warning why when bumped into; once passable it stays a
// trigger for the rest of the scene, and leaving through it starts a raid. A base gate (the way
// back) is always a trigger; leaving through it during a raid reports the raid (HeroEvent
// RaidEnded) and repopulates the level's hostiles. Every passage of the player stores the base
// in "current_base" (a base the StartZones table lacks is refused with a log) and a base-gate
// passage always announces "playerOnBase".
#include "engine/core/Behaviour.hpp"

class BaseGateHandler : public engine::Behaviour {
 public:
  enum class GateType : int { Base = 0, Raid = 1 };

  int baseID = 0;  // a StartZones BaseId
  GateType gateType = GateType::Base;
  bool collided = false;  // not used

  // Destroys the scene's hostiles (objects tagged "Enemy", ready chests included, and
  // "SleepingEnemy") and raises the enemy routes of the active scene's applicable manifest rows
  // again. A route whose spawn fails is logged and the others still come.
  void RegenerateEnemies();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;

 private:
  void StartRaid();
  void EndRaid();
};
