#pragma once
// A story target was added or completed.
#include <memory>

#include "foundation/events/GameEvent.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

struct TargetEvent : GameEvent {
  enum class Status : int { New = 0, Completed = 1 };

  Status status{};
  int targetID = 0;  // DictTypes::Targets id
  std::shared_ptr<DictTypes::Targets> targetData{};

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
    f("targetID", targetID);
    f("targetData", targetData);
  }
};

inline const char* EnumName(TargetEvent::Status v) {
  switch (v) {
    case TargetEvent::Status::New: return "New";
    case TargetEvent::Status::Completed: return "Completed";
  }
  return nullptr;
}
