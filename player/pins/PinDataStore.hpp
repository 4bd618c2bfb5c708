#pragma once
// The minimap pin data a waypoint carries: the icon name ("" = no pin), the kind of target
// pinned (11, 12, 33) or 999 for a building, and the pin the HUD made for it, which goes
// with the waypoint.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"

class PinDataStore : public engine::Behaviour {
 public:
  static constexpr int kBuilding = 999;

  std::string pinType;
  int targetType = 0;
  engine::Handle<engine::GameObject> pin;

 protected:
  void OnDestroy() override;
};
