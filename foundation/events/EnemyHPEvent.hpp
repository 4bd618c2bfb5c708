#pragma once
// The health of a character the player just hit.
#include "foundation/events/GameEvent.hpp"

struct EnemyHPEvent : GameEvent {
  float hpPerc = 0.0f;  // hit points left, percent of the table's
  int enemyId = 0;  // enemy type id, or a DictTypes::Characters id
  bool isCharacterID = false;

  // Every field, in declaration order, as (name, value).
  template <class F>
  void VisitFields(F&& f) const {
    f("hpPerc", hpPerc);
    f("enemyId", enemyId);
    f("isCharacterID", isCharacterID);
  }
};
