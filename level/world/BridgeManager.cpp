/*
 * Ties two in-memory payment records to one progress row and switches the object from its broken
 * to its repaired look. Awake finds the pieces of that look, Start builds the key and loads or
 * creates the row, and from then on each completion event copies its amounts into the records,
 * writes them if the row differs and checks the look again. Loading, storing and event handling
 * all stop early until Start has set usable_.
 */
#include "level/world/BridgeManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/BridgeEvent.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "level/world/PlacedObjectKey.hpp"

namespace {

using Row = MetricsTypes::GenericChestsOpenTime;

// Narrows by clamping: a stored 3,000,000,000 becomes 2,147,483,647 and still counts as paid,
// where a plain cast would wrap it to a negative amount.
int Given(std::int64_t stored) {
  return static_cast<int>(std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Paid in full; a stored amount above what the content now asks counts as paid too.
bool Paid(const BridgeComponents& c) { return c.alreadySpent >= c.amount; }

}  // namespace

void BridgeManager::Awake() {
  // Looks at direct children only and takes the first match. It is hidden at once, so the repaired
  // look cannot show before Start has read the progress.
  for (std::size_t i = 0; i < gameObject().childCount(); ++i)
    if (engine::GameObject* child = gameObject().GetChild(i); child->name() == "Completed") {
      completed = child;
      child->SetActive(false);
      break;
    }
  renderer = gameObject().GetComponent<engine::Renderer>();
}

void BridgeManager::Start() {
  const engine::Scene* active = gameObject().engine().scenes().activeScene();
  // Must be set before BridgeInit, which searches by this key and writes it into a new row. A
  // bridge moved to another distance from the origin gets another key and no longer matches its
  // old row.
  bridgeID = PlacedObjectKey(active ? active->name() : "", transform().position());
  const bool twoParts =
      bridgeComponents && bridgeComponents->size() == 2 && (*bridgeComponents)[0] && (*bridgeComponents)[1];
  if (!twoParts) {
    engine::Log::Error("Bridge '" + gameObject().name() + "' needs exactly two components, has " +
                       std::to_string(bridgeComponents ? bridgeComponents->size() : 0) + "; it stays broken");
    return;
  }
  // Set before BridgeInit, which does nothing without it. Subscribing comes last, so events meet
  // amounts already loaded, and an unusable bridge hears none.
  usable_ = true;
  BridgeInit();
  if (EventsServer* bus = Services::EventsServer()) bus->AddListener<BridgeEvent>(this, &BridgeManager::OnBridgeEvent);
}

// usable_ is tested first because it vouches for the two records dereferenced after it.
bool BridgeManager::repaired() const { return usable_ && Paid(*(*bridgeComponents)[0]) && Paid(*(*bridgeComponents)[1]); }

void BridgeManager::BridgeInit() {
  if (!usable_) return;
  DataManager* progress = Services::Metrics();
  if (!progress) return;
  BridgeComponents& first = *(*bridgeComponents)[0];
  BridgeComponents& second = *(*bridgeComponents)[1];
  bool found = false;
  for (const auto& row : progress->GetTableData<Row>()) {
    if (row->chest_id.value_or("") != bridgeID) continue;
    found = true;  // with several rows the last one wins
    dbID = row->id;
    first.alreadySpent = Given(row->open_time);
    second.alreadySpent = row->item_id;
  }
  if (found) {
    if (repaired()) ShowRepaired();
    return;
  }
  auto row = std::make_shared<Row>();
  row->chest_id = bridgeID;
  const int id = progress->AddRowData(row);
  // The id may come back in the row object or as the return value; the row object's wins unless it
  // is 0.
  dbID = row->id != 0 ? row->id : id;
}

void BridgeManager::OnBridgeEvent(std::shared_ptr<BridgeEvent> ev) {
  // The bus is shared by all bridges, so comparing the object picks out the one addressed.
  if (!usable_ || !ev || ev->status != BridgeEvent::Status::BridgeCompleted || ev->bridge.Get() != &gameObject()) return;
  const auto& list = ev->bridgeComponents;
  if (!list || list->size() < 2 || !(*list)[0] || !(*list)[1]) {
    engine::Log::Info("Bridge '" + gameObject().name() + "': a completion without its two components changes nothing");
    return;
  }
  BridgeComponents& first = *(*bridgeComponents)[0];
  BridgeComponents& second = *(*bridgeComponents)[1];
  // Amounts are running totals, so they replace the old ones and are not added. When the event
  // carries this bridge's own list, these assignments change nothing.
  first.alreadySpent = (*list)[0]->alreadySpent;
  second.alreadySpent = (*list)[1]->alreadySpent;
  // If the payer has already called StoreProgress with these totals, Stored finds them in the row
  // and no second write follows.
  if (!Stored(first.alreadySpent, second.alreadySpent)) StoreProgress(first.alreadySpent, second.alreadySpent);
  if (repaired()) ShowRepaired();
}

bool BridgeManager::Stored(int firstSpent, int secondSpent) {
  DataManager* progress = Services::Metrics();
  if (!progress || dbID == 0) return false;
  bool exists = false;
  const auto row = progress->GetRowData<Row>(dbID, exists);
  // The key is compared as well as the amounts, so a row id that now belongs to another object
  // counts as not stored.
  return exists && row && row->chest_id.value_or("") == bridgeID && row->open_time == firstSpent &&
         row->item_id == secondSpent;
}

bool BridgeManager::StoreProgress(int firstSpent, int secondSpent) {
  if (!usable_) {
    engine::Log::Error("Bridge '" + gameObject().name() + "' keeps no progress: it needs exactly two components");
    return false;
  }
  DataManager* progress = Services::Metrics();
  if (!progress) return false;
  auto row = std::make_shared<Row>();
  row->id = dbID;
  row->chest_id = bridgeID;
  row->open_time = firstSpent;
  row->item_id = secondSpent;
  if (!progress->UpdateRowData(row)) {
    // The row went missing since the start: keep the progress in a new one.
    row->id = 0;
    const int id = progress->AddRowData(row);
    // Points at the new row, so the next payment updates it and does not add another.
    dbID = row->id != 0 ? row->id : id;
  }
  return true;
}

void BridgeManager::TestEvent() {
  auto ev = std::make_shared<BridgeEvent>();
  ev->status = BridgeEvent::Status::BridgeCompleted;
  ev->bridge = &gameObject();
  ev->bridgeComponents = nullptr;
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
}

// Reached from both loading and paying. A missing renderer, child or outline is skipped, and a
// repeated call ends in the same state.
void BridgeManager::ShowRepaired() {
  if (engine::Renderer* look = renderer.Get()) look->SetEnabled(false);
  if (engine::GameObject* done = completed.Get()) done->SetActive(true);
  gameObject().SetTag("Untagged");
  if (auto* outline = gameObject().GetComponent<engine::Outline>()) outline->SetHighlighted(false);
}
