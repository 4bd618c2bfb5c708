#pragma once
// A currency changed; listeners read the balances themselves.
#include <string>

#include "foundation/events/GameEvent.hpp"

struct UpdateBalanceEvent : GameEvent {
  std::string balanceType{};
  int value = 0;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("balanceType", balanceType);
    f("value", value);
  }
};
