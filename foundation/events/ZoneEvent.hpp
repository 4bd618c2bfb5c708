#pragma once
// The player entered an active story zone.
#include "foundation/events/GameEvent.hpp"

struct ZoneEvent : GameEvent {
  enum class Status : int { Leaved = 0, Reached = 1 };

  Status status{};
  int zonePointType = 0;
  int zonePointID = 0;  // DictTypes::OnLevelZone id

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
    f("zonePointType", zonePointType);
    f("zonePointID", zonePointID);
  }
};

inline const char* EnumName(ZoneEvent::Status v) {
  switch (v) {
    case ZoneEvent::Status::Leaved: return "Leaved";
    case ZoneEvent::Status::Reached: return "Reached";
  }
  return nullptr;
}
