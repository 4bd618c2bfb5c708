#pragma once
// A toast for the HUD's information block.
#include <string>

#include "foundation/events/GameEvent.hpp"

struct InfoShowEvent : GameEvent {
  std::string image{};  // resource path of the picture
  std::string text{};  // already localized; may hold colour tags
  float duration = 3.0f;  // seconds

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("image", image);
    f("text", text);
    f("duration", duration);
  }
};
