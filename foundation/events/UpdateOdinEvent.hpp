#pragma once
// The HUD's minimap pins must be refreshed.
#include "foundation/events/GameEvent.hpp"

struct UpdateOdinEvent : GameEvent {
  bool update = false;  // senders always set true

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("update", update);
  }
};
