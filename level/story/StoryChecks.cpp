// The members of the story director that move targets forward: the checks per kind of game
// event, the story zone the player enters, and the two prize steps of the task window.
#include <algorithm>
#include <vector>

#include "engine/core/Engine.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "level/story/StoryManager.hpp"
#include "level/story/TargetType.hpp"
#include "level/story/ZoneChain.hpp"
#include "player/state/PlayerData.hpp"

namespace {

using Row = MetricsTypes::Targets;
using RowPtr = std::shared_ptr<Row>;

DataManager& Dictionary() { return Services::Require(&Global::Dictionary, "Dictionary"); }
DataManager& Progress() { return Services::Require(&Global::Metrics, "Metrics"); }
EventsServer& Bus() { return Services::Require(&Global::EventsServer, "EventsServer"); }
PlayerData& Player() { return Services::Require(&Global::PlayerData, "PlayerData"); }

// The row as it is stored now; none once gone.
RowPtr Current(DataManager& progress, int id) {
  bool exists = false;
  return progress.GetRowData<Row>(id, exists);
}

}  // namespace

void StoryManager::StoreAndChain(const RowPtr& row, TargetStep step, const std::shared_ptr<DictTypes::Targets>& target) {
  if (step == TargetStep::Unchanged) return;
  // The store comes before the chain: CompleteTarget raises events at once, and walks started by
  // them must already find this row completed.
  if (!Progress().UpdateRowData(row)) return;  // the row is gone: nothing to complete
  if (step == TargetStep::Completed) CompleteTarget(target);
}

// Each listed row passes three gates before the check: still open in the store, a static target of
// a wanted kind, and a change reported by the check. The static target is looked up before its
// kind is known, so an id the table lacks ends the walk even for a kind the caller did not ask
// for.
template <class Check>
void StoryManager::AdvanceOpenRows(Walk walk, std::initializer_list<int> kinds, Check&& check) {
  DataManager& progress = Progress();
  DataManager& dictionary = Dictionary();
  // A snapshot: a completion below may add rows, which this walk does not see.
  const std::vector<RowPtr> rows = progress.GetTableData<Row>();
  for (const RowPtr& listed : rows) {
    // A chain run by an earlier row may have completed or replaced this one.
    RowPtr row = listed->completed == 0 ? Current(progress, listed->id) : nullptr;
    // The snapshot may be out of date, so the decision rests on the row just read from the store.
    if (!row || row->completed != 0) continue;
    auto target = dictionary.GetRowData<DictTypes::Targets>(row->target_dict_id);
    if (std::find(kinds.begin(), kinds.end(), target->target_type) == kinds.end()) continue;
    // The stored row changes only through the store: a copy takes the progress.
    auto changed = std::make_shared<Row>(*row);
    const TargetStep step = check(*changed, *target);
    // An unchanged row does not use up a FirstChange walk; the search goes on to the next row.
    if (step == TargetStep::Unchanged) continue;
    StoreAndChain(changed, step, target);
    // Progress without completion also ends the walk here, because the test above is for a change
    // and not for a completed target.
    if (walk == Walk::FirstChange) return;
  }
}

// One death counts for each open kill target that accepts this enemy, as the walk does not stop at
// the first change. An id of 0 is ignored.
void StoryManager::CheckTargetAtKill(int enemyID) {
  if (enemyID == 0) return;
  AdvanceOpenRows(Walk::AllRows, {TargetType::KillEnemies}, [&](Row& r, const DictTypes::Targets& t) { return TargetChecks::AtKill(r, t, enemyID); });
}

// One found item advances at most one row: with two open targets for the same item, the first in
// table order that changes takes it and the second waits for another find.
void StoryManager::CheckTargetAtFind(int itemID) {
  AdvanceOpenRows(Walk::FirstChange, {TargetType::FindItem, TargetType::BringItemToBuilding}, [&](Row& r, const DictTypes::Targets& t) { return TargetChecks::AtFind(r, t, itemID); });
}

void StoryManager::CheckTargetAtEarn(int value) {
  // Zero and negative amounts are dropped before the walk, so they cannot lower the progress of an
  // earning target.
  if (value <= 0) return;
  AdvanceOpenRows(Walk::AllRows, {TargetType::EarnMoney}, [&](Row& r, const DictTypes::Targets& t) { return TargetChecks::AtEarn(r, t, value); });
}

// The value is passed on as it comes, without the positive test that earning has; what counts as a
// change is up to TargetChecks::AtExperience.
void StoryManager::CheckTargetAtExperience(int value) {
  AdvanceOpenRows(Walk::AllRows, {TargetType::GainExperience}, [&](Row& r, const DictTypes::Targets& t) { return TargetChecks::AtExperience(r, t, value); });
}

void StoryManager::CheckTargetAtWood(int value) {
  AdvanceOpenRows(Walk::AllRows, {TargetType::CutTrees}, [&](Row& r, const DictTypes::Targets& t) { return TargetChecks::AtWood(r, t, value); });
}

void StoryManager::CheckTargetAtBuilding(int buildingID, int progress) {
  AdvanceOpenRows(Walk::AllRows, {TargetType::RestoreBuilding},
                  [&](Row& r, const DictTypes::Targets& t) { return TargetChecks::AtBuilding(r, t, buildingID, progress); });
}

void StoryManager::CheckTargetAtWaypoint(int waypointID) {
  if (waypointID == 0) return;
  // Read once before the walk, so a chain started by a completed row cannot change the scene name
  // the rows are compared with.
  const std::string scene = ActiveSceneName();
  // At most one place target completes per entry.
  AdvanceOpenRows(Walk::FirstChange, {TargetType::ReachPlace, TargetType::ReachPinnedPlace, TargetType::FindCharacter},
                  [&](Row& r, const DictTypes::Targets& t) {
    if (!TargetChecks::ReachesWaypoint(t, waypointID, scene)) return TargetStep::Unchanged;
    r.completed = 1;
    return TargetStep::Completed;
  });
}

// Works on a copy until the item check has passed: AtZone gets the copy and the result of the
// inventory query, and with an outcome other than Completed nothing is stored and no item is
// taken.
void StoryManager::CheckTargetAtZone(const RowPtr& task) {
  if (!task) return;
  auto target = Dictionary().GetRowData<DictTypes::Targets>(task->target_dict_id);
  PlayerData& player = Player();
  auto changed = std::make_shared<Row>(*task);
  if (TargetChecks::AtZone(*changed, *target, player.checkAvailableItems(task->item_id)) != TargetStep::Completed)
    return;
  DataManager& progress = Progress();
  {
    // The piece handed over and the completed row go together, or neither does.
    DataManager::Transaction tx(progress);
    player.removeInventoryItem(task->item_id, 1);
    if (!progress.UpdateRowData(changed)) return;  // the row is gone: the piece stays
    tx.Commit();
  }
  // Runs after the transaction's scope has closed, so the events and new rows of the chain are not
  // part of it.
  CompleteTarget(target);
}

// The order matters: the popup request goes out first, then the zone's first target is made sure
// of, then deliveries are settled, and the task window opens last, when the rows are up to date.
void StoryManager::OnZoneEvent(std::shared_ptr<ZoneEvent> ev) {
  Guarded("OnZoneEvent", [&] {
    DataManager& progress = Progress();
    auto zone = Dictionary().GetRowData<DictTypes::OnLevelZone>(ev->zonePointID);
    const int zoneId = zone->id;
    const int popupId = zone->popups_id;
    // A popup counts as shown once the progress holds a row for it. A popups_id of 0 or less skips
    // the search and leaves shown false.
    const bool shown = popupId > 0 && progress.Find<MetricsTypes::Popups>([&](const MetricsTypes::Popups& p) {
                                         return p.popup_dict_id == popupId;
                                       }) != nullptr;
    if (ZoneChain::RequestsPopup(*zone, shown)) {
      auto request = std::make_shared<PopupEvent>();
      request->action = PopupEvent::Actions::Request;
      request->popupID = popupId;
      Bus().Invoke(request);
    }

    RowPtr task;
    if (auto first = ZoneChain::First(*zone)) {
      // The search ignores the sender, so a row for this target from elsewhere, open or completed,
      // keeps a second one from being added.
      task = progress.Find<Row>([&](const Row& r) { return r.target_dict_id == *first; });
      if (!task) task = AddTarget(*first, DefineTargetSender(*zone));
    }

    // Deliveries: every open target finishing at this zone, whatever its kind.
    const std::vector<RowPtr> rows = progress.GetTableData<Row>();
    // This snapshot is taken after the zone's first target was added, so a target that starts and
    // finishes in the same zone can be delivered on the very entry that created it.
    for (const RowPtr& listed : rows) {
      RowPtr row = listed->completed == 0 ? Current(progress, listed->id) : nullptr;
      if (!row || row->completed != 0) continue;
      auto target = Dictionary().GetRowData<DictTypes::Targets>(row->target_dict_id);
      if (target->finish_zone != zoneId) continue;
      CheckTargetAtZone(row);
      // Without a first target of the zone, the first open row that finishes here stands in for
      // the window test below, even when the call above has just completed it.
      if (!task) task = row;
    }

    // The zone's icon serves as the character key of the window, so a zone with an absent or empty
    // icon opens none.
    if (task && ev->zonePointType == 2 && zone->icon && !zone->icon->empty()) OpenCharTasksWindow(*zone->icon);
  });
}

// Handles two steps of one target row: Unlocked marks it completed and runs the chain, and the
// other phase marks the prize as taken and adds the next target of the zone's chain.
void StoryManager::OnPrizeEvent(std::shared_ptr<PrizeEvent> ev) {
  Guarded("OnPrizeEvent", [&] {
    DataManager& progress = Progress();
    // A copy is edited, so the stored row stays as it was until UpdateRowData succeeds.
    auto row = std::make_shared<Row>(*progress.GetRowData<Row>(ev->targetID));
    if (ev->phase == PrizeEvent::Phase::Unlocked) {
      // Must be read before the next line sets the flag, otherwise a repeated event could not be
      // told from the first.
      const bool wasOpen = row->completed == 0;
      row->completed = 1;
      if (!progress.UpdateRowData(row)) return;
      // A second completion would run the chain again and rewind the story.
      if (!wasOpen) {
        engine::Log::Info("StoryManager: target row " + std::to_string(ev->targetID) + " was already completed");
        return;
      }
      CompleteTarget(Dictionary().GetRowData<DictTypes::Targets>(ev->dictTargetID));
      return;
    }
    // Without this stop a repeated claim would go on to the AddTarget call below.
    if (row->got_prize == 1) return;  // claimed before: nothing changes
    row->got_prize = 1;
    if (!progress.UpdateRowData(row)) return;
    const int done = row->target_dict_id;
    // Takes a zone whose chain lists the finished target; a target that belongs to no zone chain
    // ends here with the prize stored and no follow-up.
    auto zone = Dictionary().Find<DictTypes::OnLevelZone>(
        [&](const DictTypes::OnLevelZone& z) { return ZoneChain::Lists(z, done); });
    if (!zone) return;
    // When the chain has no target after this one, nothing is added.
    if (auto next = ZoneChain::Next(*zone, done)) AddTarget(*next, DefineTargetSender(*zone));
  });
}

void StoryManager::OpenCharTasksWindow(const std::string& charName) {
  IWindowRouter* router = FindWindowRouter(gameObject().engine());
  if (!router) {
    engine::Log::Warning("StoryManager: no window router for the task window of " + charName);
    return;
  }
  router->showCharTasksWindow(charName);
}
