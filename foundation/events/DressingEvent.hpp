#pragma once
// The survivor's equipment or condition changed; listeners read it again.
#include "foundation/events/GameEvent.hpp"

struct DressingEvent : GameEvent {
  bool status = false;  // senders always set true

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
  }
};
