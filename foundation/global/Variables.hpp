#pragma once
// State that lives only while the game runs; every launch starts from these defaults.
// (Unrelated to the progress table of named variables that bears the same name.)
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"

class Variables : public engine::Behaviour {
 public:
  enum class Variants : int { One = 0, Two = 1, Three = 2 };

  std::string previousScene;
  bool playerOnRaid = false;
  int raidMoney = 0;
  int raidExp = 0;
  std::int64_t raidStartTime = 0;  // Unix seconds; 64-bit so it survives 2038
  int raidKilledEnemies = 0;
  int raidWastedHP = 0;
  int userID = 523402134;
  bool lockClicks = false;
  float BootWearForMeter = 0.001f;
  std::optional<std::string> Variable1_2;
  bool Variable1_3 = false;
  std::vector<int> initialItems{77, 9, 1, 21, 79, 80, 81, 82, 83, 84, 76, 19, 45, 22, 30, 75, 78};
  Variants Variable2_1 = Variants::One;
  std::optional<std::string> Variable2_2;
  bool Variable2_3 = false;
};
