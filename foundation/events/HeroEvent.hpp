#pragma once
// Progress of the survivor and the world around it; `status` says what happened.
#include "foundation/events/GameEvent.hpp"

struct HeroEvent : GameEvent {
  enum class Status : int {
    Ready = 0,
    Died = 1,
    Killer = 2,
    GetMoney = 3,
    GetItem = 4,
    GetLevel = 5,
    GetGold = 6,
    GetWood = 7,
    RestoreBuilding = 8,
    RaidEnded = 9,
  };

  Status status{};
  int victimID = 0;  // Killer: enemy type id of the killed character
  int value = 0;  // the status's number: signed money change, item id, new level, ...
  bool isPlayer = false;  // Killer: the player struck last
  int buildingID = 0;
  int money = 0;  // RaidEnded: the raid's counters
  int exp = 0;
  int raidTime = 0;  // seconds
  int killedEnemies = 0;
  int wastedHP = 0;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("status", status);
    f("victimID", victimID);
    f("value", value);
    f("isPlayer", isPlayer);
    f("buildingID", buildingID);
    f("money", money);
    f("exp", exp);
    f("raidTime", raidTime);
    f("killedEnemies", killedEnemies);
    f("wastedHP", wastedHP);
  }
};

inline const char* EnumName(HeroEvent::Status v) {
  switch (v) {
    case HeroEvent::Status::Ready: return "Ready";
    case HeroEvent::Status::Died: return "Died";
    case HeroEvent::Status::Killer: return "Killer";
    case HeroEvent::Status::GetMoney: return "GetMoney";
    case HeroEvent::Status::GetItem: return "GetItem";
    case HeroEvent::Status::GetLevel: return "GetLevel";
    case HeroEvent::Status::GetGold: return "GetGold";
    case HeroEvent::Status::GetWood: return "GetWood";
    case HeroEvent::Status::RestoreBuilding: return "RestoreBuilding";
    case HeroEvent::Status::RaidEnded: return "RaidEnded";
  }
  return nullptr;
}
