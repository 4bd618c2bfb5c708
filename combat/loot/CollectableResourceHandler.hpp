#pragma once
// Searchable scenery and resource objects: a loot list offered to the level director's body
// scan like a body's. Emptied, the object is removed, or, when it belongs to an on-level event,
// stays as an emptied prop tagged "DeadEnemy".
#include <memory>
#include <string>

#include "combat/characters/BaseCharacterManager.hpp"
#include "foundation/base/MegaBehavior.hpp"

struct SearchCorpseEvent;

class CollectableResourceHandler : public MegaBehavior {
 public:
  int itemID = 0;  // an Equipment id put into the loot at scene start; 0 adds nothing
  LootList lootDrop = NewLootList();
  std::string playAnimation;  // played once when its on-level event activates it; "" none
  int eventID = 0;  // an OnLevelEvents id: searched for 15 s, its first search starts the routes
  bool eventActivated = false;
  bool isOpened = false;
  bool isCleaned = false;
  float distanceToSearchMod = 0.0f;
  float highlightDistanceMod = 0.0f;
  int chestOpenTime = 0;  // not 0 (and no eventID): a generic search of this many seconds

  void AddItem(int id);
  virtual void OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev);
  void SetItemActive();
  void PlayAnimation();

 protected:
  // Scene start: listens for the end of searches, then puts itemID into the loot.
  void Start() override;
};
