#pragma once
// One of the raid results window's five stars. Its bounce animation calls Activate by an
// animation event at the moment the star lands: the child "GoldStar" is shown and
// EventActivated reports the star, so the window can bounce the next one.
// A star without "GoldStar" fails Activate with the name map's lookup error.
#include "foundation/base/MegaObject.hpp"
#include "foundation/ui/UiArgEvent.hpp"

class RaidStar : public MegaObject {
 public:
  using RaidStarEvent = UiArgEvent<RaidStar&>;

  RaidStarEvent EventActivated;

  void Activate();
};
