#pragma once
// Test buttons for the scene windows, bound in the test scenes: the medical-item banner, and the
// game over, level-up and special offer windows through the router on "Windows". Without the
// router or a service each button logs one line and does nothing.
#include <cstdint>

#include "foundation/base/MegaBehavior.hpp"

class ButtonTestScript : public MegaBehavior {
 public:
  // The offer the Special button shows.
  static constexpr int kOfferItems[3] = {1, 2, 3};
  static constexpr std::int64_t kOfferSecondsLeft = 23 * 3600 + 50 * 60 + 15;
  static constexpr double kOldPrice = 10.0;
  static constexpr double kNewPrice = 2.55;
  static constexpr int kOfferId = 1;

  // The banner asking for equipment 1, worded by the text "need_medical_item_banner".
  void updateBalace();
  void GameOver();
  void LevelUp();
  void Special();
};
