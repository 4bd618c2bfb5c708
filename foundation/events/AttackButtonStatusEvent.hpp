#pragma once
// The attack button switches between attacking and searching.
#include "foundation/events/GameEvent.hpp"

struct AttackButtonStatusEvent : GameEvent {
  enum class Status : int { Attack = 0, Search = 1 };

  Status status{};

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
  }
};

inline const char* EnumName(AttackButtonStatusEvent::Status v) {
  switch (v) {
    case AttackButtonStatusEvent::Status::Attack: return "Attack";
    case AttackButtonStatusEvent::Status::Search: return "Search";
  }
  return nullptr;
}
