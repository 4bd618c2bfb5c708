#pragma once
// The player chose how to go on after dying.
#include "foundation/events/GameEvent.hpp"

struct GameOverEvent : GameEvent {
  enum class Status : int { Restart = 0, RestartWithAmmo = 1 };

  Status status{};

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
  }
};

inline const char* EnumName(GameOverEvent::Status v) {
  switch (v) {
    case GameOverEvent::Status::Restart: return "Restart";
    case GameOverEvent::Status::RestartWithAmmo: return "RestartWithAmmo";
  }
  return nullptr;
}
