#pragma once
// The chosen level-up bonus was confirmed.
#include "foundation/events/GameEvent.hpp"

struct LevelUpEvent : GameEvent {
  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&&) const {}
};
