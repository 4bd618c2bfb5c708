#pragma once
// The daily reward window was hidden.
#include "foundation/events/GameEvent.hpp"

struct DailyRewardEvent : GameEvent {
  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&&) const {}
};
