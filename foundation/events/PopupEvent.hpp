#pragma once
// The story popup queue: requests, and the shown and closed popups.
#include <memory>

#include "foundation/events/GameEvent.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

struct PopupEvent : GameEvent {
  enum class Actions : int { Request = 0, Show = 1, Close = 2 };

  Actions action{};
  int popupID = 0;
  std::shared_ptr<DictTypes::Popups> popupData{};  // Show and Close only

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("action", action);
    f("popupID", popupID);
    f("popupData", popupData);
  }
};

inline const char* EnumName(PopupEvent::Actions v) {
  switch (v) {
    case PopupEvent::Actions::Request: return "Request";
    case PopupEvent::Actions::Show: return "Show";
    case PopupEvent::Actions::Close: return "Close";
  }
  return nullptr;
}
