#pragma once
// The application's fixed tunables, set in the start-up scene; nothing writes them at run time.
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"

class Settings : public engine::Behaviour {
 public:
  std::string appVersion = "1.0.0/ru";
  float enemyHPMultplier = 0.1f;
  std::vector<int> rateGameAfterPopups;
  float machineGunFood = 1.0f;
  float pistolFood = 1.0f;
  float meleeFood = 1.0f;
  float throwingFood = 1.0f;
  // The game's social pages, opened from the last chapter's screen: VK for Russian, else FB.
  std::string socialUrlVK;
  std::string socialUrlFB;
};
