/*
 * Pairs a text with a phase; VisitFields passes both to a visitor by name, and EnumName gives the
 * phase's text.
 */
#pragma once
// Example event.
#include <string>

#include "foundation/events/GameEvent.hpp"

struct SampleEvent : GameEvent {
  enum class Phase : int { Began = 0, Ended = 1 };

  std::string sampleField{};
  Phase phase{};

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("sampleField", sampleField);
    f("phase", phase);
  }
};

inline const char* EnumName(SampleEvent::Phase v) {
  switch (v) {
    case SampleEvent::Phase::Began: return "Began";
    case SampleEvent::Phase::Ended: return "Ended";
  }
  // Reached by a value outside the enum, such as Phase(2).
  return nullptr;
}
