#pragma once
// A notice that some state changed and views should refresh; the key `type` says which
// (compared exactly, letter case included).
#include <string>

#include "foundation/events/GameEvent.hpp"

struct UpdateStatusEvent : GameEvent {
  std::string type{};
  int number = 0;  // "AmmoUpgrade": weapon slot placement; "ProductionBlock": recipe id
  std::string text{};
  bool status = true;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("type", type);
    f("number", number);
    f("text", text);
    f("status", status);
  }
};
