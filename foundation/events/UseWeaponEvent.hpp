#pragma once
// The player used the current weapon once.
#include "foundation/events/GameEvent.hpp"

struct UseWeaponEvent : GameEvent {
  bool status = false;  // senders always set true

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
  }
};
