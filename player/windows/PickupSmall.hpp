#pragma once
// The small loot popup: up to three loot rows of a searched object, shown when the backpack
// can take them all. A tap takes one row, take-all takes every row, and closing gives back what
// is left with one EndSearch per search; a later close, check or tap does nothing. Each action's
// writes are one progress-store transaction; what it changes in memory is changed after the
// commit, so a failed write leaves the popup as it was.
#include <array>
#include <memory>
#include <string>

#include "engine/core/GameObject.hpp"
#include "foundation/base/MegaBehavior.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "player/inventory/LootSession.hpp"

class PickupSmall : public MegaBehavior {
 public:
  using ObjectRef = engine::Handle<engine::GameObject>;

  std::array<std::shared_ptr<MetricsTypes::Inventory>, LootSession::kPlaces> dropItems{};  // still offered
  ObjectRef itemsContent;  // parent of the loot icons
  ObjectRef windowBack;    // background picture
  ObjectRef pickButton;    // take-all button
  std::shared_ptr<SearchCorpseEvent> evDataStore;  // the search being looted
  std::string winSmall;  // background of a generic search
  std::string winBig;    // background of the others

  // Opens the popup on a ShowWindow search (an earlier search still open is closed first).
  void pickupItems(std::shared_ptr<SearchCorpseEvent> evData);
  // Takes the row at a place (0..2); money is credited by its icon's tap, not here.
  void pickIndex(int pickIndex);
  // Closes the popup once nothing is offered any more.
  void checkCompleted();
  void pickAll();
  void closePickup();

  // The search's rows, offered and held back; valid while open.
  const LootSession& loot() const { return loot_; }

 private:
  void DrawIcons();
  void ClearPlace(int place, bool tapped);
  void Close();  // inside the caller's transaction: the EndSearch waits for its commit
  LootSession loot_;
  std::array<ObjectRef, LootSession::kPlaces> icons_{};
};
