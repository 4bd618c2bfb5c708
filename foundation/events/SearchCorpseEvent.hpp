#pragma once
// The search of a body, chest or lootable object.
#include "foundation/events/GameEvent.hpp"
#include "foundation/events/EventPayloadTypes.hpp"

struct SearchCorpseEvent : GameEvent {
  enum class Status : int { StartSearch = 0, EndSearch = 1, ShowWindow = 2, CancelSearch = 3 };

  Status status{};
  engine::Handle<engine::GameObject> gameObject{};  // the searched object
  SharedList<MetricsTypes::Inventory> lootItems{};  // the object's own loot list; EndSearch: the items left
  int searchTime = 3;  // seconds the search button must be held
  bool genericSearch = false;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
    f("gameObject", gameObject);
    f("lootItems", lootItems);
    f("searchTime", searchTime);
    f("genericSearch", genericSearch);
  }
};

inline const char* EnumName(SearchCorpseEvent::Status v) {
  switch (v) {
    case SearchCorpseEvent::Status::StartSearch: return "StartSearch";
    case SearchCorpseEvent::Status::EndSearch: return "EndSearch";
    case SearchCorpseEvent::Status::ShowWindow: return "ShowWindow";
    case SearchCorpseEvent::Status::CancelSearch: return "CancelSearch";
  }
  return nullptr;
}
