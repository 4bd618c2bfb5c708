#pragma once
// The special-offer window was hidden.
#include "foundation/events/GameEvent.hpp"

struct SpecialOfferEvent : GameEvent {
  int Id = 0;  // DictTypes::Special_offers id

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("Id", Id);
  }
};
