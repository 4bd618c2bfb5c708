#pragma once
// Example event.
#include <string>

#include "foundation/events/GameEvent.hpp"

struct TestEvent : GameEvent {
  std::string phase = "began";

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("phase", phase);
  }
};
