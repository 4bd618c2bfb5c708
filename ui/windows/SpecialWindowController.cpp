#include "ui/windows/SpecialWindowController.hpp"

void SpecialWindowController::SetSpec(int obj1, int obj2, int obj3, std::int64_t timeSpanSeconds, double oldPriceValue,
                                      double newPriceValue, int specOfferId) {
  items[0] = obj1;
  items[1] = obj2;
  items[2] = obj3;
  timeLeft = timeSpanSeconds;
  oldPrice = oldPriceValue;
  newPrice = newPriceValue;
  _specOfferId = specOfferId;
}
