#pragma once
// A resource chest placed in a scene: searched without being hit open, it holds one prize and
// refills after every search, discarding what was left. Its stored state is keyed by the scene
// and its position (PlacedObjectKey) in GenericChestsOpenTime, so the refill countdown goes on
// while the survivor is elsewhere; the countdown shows on a copy of the director's chestTimer
// display placed over the chest, in ConvertTime text on both labels.
//
// Every stored row with the chest's key counts: each adds its item, any past row makes the chest
// full, the last row's countdown stands; a refill rewrites them all. Two chests of one scene at
// the same distance from its origin therefore share one state. Prize ids and stored item ids
// without an Equipment row are never drawn, stored or put into the loot (logged once a chest).
// Without the director's display or a collider the chest shows nothing; countdown and tags go on.
#include <memory>
#include <string>
#include <vector>

#include "combat/loot/CollectableResourceHandler.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class TextMesh;
}
class GameManager;

class GenericResourceHandler : public CollectableResourceHandler {
 public:
  using ChestStatus = BaseCharacterManager::ChestStatus;

  int chestReloadTime = 30;  // seconds until the chest refills after a search
  std::vector<int> chestPrizes;  // Equipment ids; each fill draws one
  ChestStatus chestStatus = ChestStatus::Closed;
  int chestCurrentTimer = 0;  // seconds left in the countdown
  engine::Handle<engine::GameObject> chestTimer;  // the display, made at scene start
  engine::Handle<engine::TextMesh> chestTimerText;
  engine::Handle<engine::TextMesh> chestTimerText2;
  engine::Handle<GameManager> gameManager;
  std::string chestID;  // key of the stored rows; "" stores nothing

  // The display's two label children, by name.
  static constexpr const char* kLabel1 = "Label1";
  static constexpr const char* kLabel2 = "Label2";
  // Height of the display above the top half of the chest's collider, in metres.
  static constexpr float kTimerLift = 1.5f;

  // First state from the stored rows with chestID: full ("DeadEnemyWithLoot", display hidden)
  // or counting down ("Chest", display shown, UpdateChest running). Without a row it draws a
  // prize and, with a key, stores it as full from now.
  void ChestInit();
  // The end of a search of this chest: the items left are dropped and it refills.
  void OnSearchCorpseEvent(std::shared_ptr<SearchCorpseEvent> ev) override;
  // A new prize, every stored row with the key full again at now + chestReloadTime, and the
  // countdown started (a running one is replaced).
  void ResetChest();
  // One prize drawn from the known ids of chestPrizes into lootDrop; its id, 0 when none.
  int GenerateLootForChest();
  // Starts the 1-second countdown (scaled game time); its first step runs at once.
  void UpdateChest();
  static std::string ConvertTime(int secs);
  void ChestOpenClose(bool open);

 protected:
  // Replaces the base's start: key, tag, listener, display, then ChestInit. No itemID is added.
  void Start() override;
  // The display belongs to the chest and goes with it.
  void OnDestroy() override;

 private:
  static engine::Routine CountdownRoutine(engine::Handle<GenericResourceHandler> self);
  // One step of the countdown; true once the chest is full again.
  bool CountdownStep();
  void MakeDisplay();
  void ShowDisplay(bool shown);

  bool reportedUnknownPrizes_ = false;
};
