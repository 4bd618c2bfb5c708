/*
 * Carries a step's phase, scenario and related ids as plain values; VisitFields lists them for a
 * visitor, and the EnumName overloads turn the two enums into text.
 */
#pragma once
// A scenario step began or ended; sent for information.
#include "foundation/events/GameEvent.hpp"

struct ScenarioEvent : GameEvent {
  enum class Phase : int { Began = 0, Ended = 1 };
  enum class ScenarioType : int { Main = 0, Extra = 1 };

  // Zero-initialized, so an event left unset reads as Began.
  Phase phase{};
  int scenarioID = 0;
  ScenarioType scenarioType{};
  int popupID = 0;
  int targetID = 0;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("phase", phase);
    f("scenarioID", scenarioID);
    f("scenarioType", scenarioType);
    f("popupID", popupID);
    f("targetID", targetID);
  }
};

inline const char* EnumName(ScenarioEvent::Phase v) {
  switch (v) {
    case ScenarioEvent::Phase::Began: return "Began";
    case ScenarioEvent::Phase::Ended: return "Ended";
  }
  return nullptr;
}

// Chosen by argument type: Phase and ScenarioType both hold 0, yet give "Began" and "Main".
inline const char* EnumName(ScenarioEvent::ScenarioType v) {
  switch (v) {
    case ScenarioEvent::ScenarioType::Main: return "Main";
    case ScenarioEvent::ScenarioType::Extra: return "Extra";
  }
  return nullptr;
}
