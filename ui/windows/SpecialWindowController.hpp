#pragma once
// The time-limited special offer window: receives the chosen offer from the window router.
#include <cstdint>
#include <string>

#include "foundation/base/MegaBehavior.hpp"

class SpecialWindowController : public MegaBehavior {
 public:
  bool isActive = true;
  std::string currency = "ABC";
  int _specOfferId = 0;

  // The offer shown: item ids, time left in seconds, prices, the offer's id.
  void SetSpec(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPrice, double newPrice, int specOfferId);

  int items[3] = {0, 0, 0};
  std::int64_t timeLeft = 0;
  double oldPrice = 0, newPrice = 0;
};
