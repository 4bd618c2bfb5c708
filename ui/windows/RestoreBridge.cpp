/*
 * Draws one bridge's repair state and turns taps into payments. ShowRestore copies the two
 * required entries out of the event into the item fields, Redraw compares them with the backpack,
 * and InvestResource or DoRestore works out amounts and passes them to Pay. Pay is the one place
 * here that takes items, and it keeps three copies of the progress in step: the window's fields,
 * the bridge's shared records and the stored row. Pay dereferences evData and its list unchecked,
 * so a caller must first see ListFault come back empty.
 */
#include "ui/windows/RestoreBridge.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/global/Services.hpp"
#include "level/world/BridgeManager.hpp"
#include "player/state/PlayerData.hpp"
#include "ui/windows/BridgePayment.hpp"
#include "ui/windows/SceneWindow.hpp"

namespace {

// Turns 0..255 channels into the engine's 0..1 range, opaque: 238 becomes about 0.933.
constexpr engine::Color Rgba(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
constexpr engine::Color kCovered = Rgba(238, 238, 238);
constexpr engine::Color kLacking = Rgba(255, 104, 104);
constexpr engine::Color kLockedButton = Rgba(85, 85, 85);
constexpr engine::Color kLockedLabel = Rgba(133, 133, 133);
constexpr engine::Color kButton = Rgba(255, 255, 255);
constexpr engine::Color kButtonLabel = Rgba(225, 213, 197);

// Null covers both a handle whose object is gone and an object without a T, so callers need one
// test.
template <class T>
T* Part(const engine::Handle<engine::GameObject>& object) {
  engine::GameObject* go = object.Get();
  return go ? go->GetComponent<T>() : nullptr;
}

void SetLabel(const engine::Handle<engine::GameObject>& object, const std::string& value) {
  if (auto* label = Part<engine::TextMesh>(object)) label->text = value;
}

// Ids below 1 are not looked up; they and a missing dictionary both count as no item.
bool IsItem(int itemId) {
  DataManager* dictionary = Services::Dictionary();
  bool exists = false;
  if (dictionary && itemId >= 1) dictionary->GetRowData<DictTypes::Equipment>(itemId, exists);
  return exists;
}

// The two entries a repair needs, or an empty text saying what is wrong with the list.
std::string ListFault(const SharedList<BridgeComponents>& list) {
  // The size is tested before the entries are indexed, and both pointers before the loop below
  // reads their itemID.
  if (!list || list->size() != 2 || !(*list)[0] || !(*list)[1])
    return "needs two items, the list has " + std::to_string(list ? list->size() : 0);
  for (const auto& entry : *list)
    if (!IsItem(entry->itemID)) return "item " + std::to_string(entry->itemID) + " is no equipment";
  return "";
}

PlayerData* Player() { return Services::Get(&Global::PlayerData, "PlayerData"); }

}  // namespace

void RestoreBridge::Start() {
  SetLabel(restoreHeader, SceneWindow::Localized("required", "RestoreBridge"));
  SetLabel(restoreButtonText, SceneWindow::Localized("restore", "RestoreBridge"));
}

void RestoreBridge::OnEnable() {
  // The backdrop is the content's choice here: without one there is nothing to fit.
  if (children().Contains("BackgroundImage")) window_.Opened(*this);
}

void RestoreBridge::ShowRestore(std::shared_ptr<BridgeEvent> ev) {
  // Stored before the status test, so an event of another status, or a null one, also replaces
  // evData while the item fields keep their values. That is why both payment methods check evData
  // again.
  evData = ev;
  if (!ev || ev->status != BridgeEvent::Status::IWantABridge) return;
  // Without two entries the second item would keep the last bridge's.
  if (const std::string fault = ListFault(ev->bridgeComponents); !fault.empty()) {
    engine::Log::Error("BRIDGE: no repair window, the bridge " + fault);
    return;
  }
  // Reached only with a usable list. The amounts are copied, so Pay has to write each new total to
  // these fields and to the records.
  bridgeObject = ev->bridge;
  const BridgeComponents& first = *(*ev->bridgeComponents)[0];
  const BridgeComponents& second = *(*ev->bridgeComponents)[1];
  itemId1 = first.itemID;
  itemCount1 = first.amount;
  itemInvested1 = first.alreadySpent;
  itemId2 = second.itemID;
  itemCount2 = second.amount;
  itemInvested2 = second.alreadySpent;
  engine::Log::Info("ITEM 1: " + std::to_string(itemId1));
  engine::Log::Info("ITEM 2: " + std::to_string(itemId2));
  // Drawn before the window is switched on, so it does not appear with the previous bridge's
  // counts.
  Redraw();
  gameObject().SetActive(true);
}

void RestoreBridge::Redraw() {
  PlayerData* player = Player();
  // Without player data the backpack counts as empty.
  const float held1 = player ? player->checkAvailableItems(itemId1) : 0.0f;
  const float held2 = player ? player->checkAvailableItems(itemId2) : 0.0f;
  // Decided afresh on each draw: it starts open and either lacking item locks it.
  restoreLocked = false;
  DataManager* dictionary = Services::Dictionary();
  const struct {
    int id, invested, required;
    float held;
    const engine::Handle<engine::GameObject>& picture;
    const engine::Handle<engine::GameObject>& count;
  } items[2] = {{itemId1, itemInvested1, itemCount1, held1, restoreItem1, restoreItemCount1},
                {itemId2, itemInvested2, itemCount2, held2, restoreItem2, restoreItemCount2}};
  for (const auto& item : items) {
    bool exists = false;
    // An item without a dictionary row leaves the picture as it was; its count is still drawn
    // below.
    if (dictionary && item.id >= 1)
      if (auto row = dictionary->GetRowData<DictTypes::Equipment>(item.id, exists); exists && row)
        if (auto* picture = Part<engine::Image>(item.picture)) picture->sprite = "Equipment/" + row->pic.value_or("");
    // Compares with the whole requirement, not the rest. With 10 required, 4 invested and 7 held,
    // Covers gets 7 and 10, although only 6 are missing.
    const bool covered = BridgePayment::Covers(item.held, item.required);
    if (!covered) restoreLocked = true;
    if (auto* label = Part<engine::TextMesh>(item.count)) {
      label->text = BridgePayment::Label(item.invested, item.required);
      label->color = covered ? kCovered : kLacking;
    }
  }
  // The colours only show the lock; the refusal itself happens in DoRestore.
  if (auto* picture = Part<engine::Image>(restoreButton)) picture->color = restoreLocked ? kLockedButton : kButton;
  if (auto* label = Part<engine::TextMesh>(restoreButtonText)) label->color = restoreLocked ? kLockedLabel : kButtonLabel;
}

void RestoreBridge::InvestResource(int recId) {
  if (!evData || !ListFault(evData->bridgeComponents).empty()) {
    engine::Log::Warning("BRIDGE: nothing to pay into, no bridge with two items shown");
    return;
  }
  PlayerData* player = Player();
  if (!player) return;
  const bool first = recId == 1;
  // With 10 required, 4 invested and 3 held, the instalment is 3 and the new total below 7; with 8
  // held it is the missing 6.
  const int n = first ? BridgePayment::Instalment(itemCount1, itemInvested1, player->checkAvailableItems(itemId1))
                      : BridgePayment::Instalment(itemCount2, itemInvested2, player->checkAvailableItems(itemId2));
  // Pay takes totals for both items, not increments, so the item that was not tapped passes its
  // current total through unchanged.
  const int given1 = first ? BridgePayment::Add(itemInvested1, n) : itemInvested1;
  const int given2 = first ? itemInvested2 : BridgePayment::Add(itemInvested2, n);
  // Nothing held still re-announces the progress.
  const bool paid = Pay(first ? n : 0, first ? 0 : n, given1, given2, evData->bridge);
  // Needed after a failure too: the labels then show the totals Pay has put back. After a success
  // the completeness test below reads the fields Pay has just updated.
  Redraw();
  if (paid && BridgePayment::Complete(itemInvested1, itemCount1) && BridgePayment::Complete(itemInvested2, itemCount2))
    closeRestore();
}

void RestoreBridge::DoRestore() {
  if (!evData || !ListFault(evData->bridgeComponents).empty()) {
    engine::Log::Warning("BRIDGE: nothing to restore, no bridge with two items shown");
    return;
  }
  // The backpack may have changed since the window was drawn: the lock is decided now.
  Redraw();
  if (restoreLocked) {
    engine::Log::Warning("BRIDGE: restore refused, the backpack lacks items");
    return;
  }
  // Larger than the biggest 32-bit int (2,147,483,647), so the held amount cannot be the limit.
  // With 10 required and 4 invested, 6 are taken.
  const float plenty = 3.0e9f;  // held in full: only what is missing is taken
  const int take1 = BridgePayment::Instalment(itemCount1, itemInvested1, plenty);
  const int take2 = BridgePayment::Instalment(itemCount2, itemInvested2, plenty);
  // The new totals are the full requirements, whatever was invested before. On failure the window
  // stays open and is redrawn.
  if (!Pay(take1, take2, itemCount1, itemCount2, bridgeObject)) {
    Redraw();
    return;
  }
  closeRestore();
}

void RestoreBridge::closeRestore() { gameObject().SetActive(false); }

// Checks what it needs, remembers the old totals, then makes every change inside one transaction.
// Any std::exception before the commit ends in the catch block, which restores the fields and
// records by hand, since they live in memory outside the transaction.
bool RestoreBridge::Pay(int take1, int take2, int given1, int given2, const engine::Handle<engine::GameObject>& bridge) {
  engine::GameObject* bridgeGo = bridge.Get();
  BridgeManager* manager = bridgeGo ? bridgeGo->GetComponent<BridgeManager>() : nullptr;
  PlayerData* player = Player();
  DataManager* progress = Services::Metrics();
  if (!manager || !player || !progress) {
    engine::Log::Error(std::string("BRIDGE: nothing paid, ") +
                       (!manager ? "the bridge keeps no progress" : "a service is missing"));
    return false;
  }
  // Kept for a rollback: the shared records are the bridge's own.
  const SharedList<BridgeComponents> list = evData->bridgeComponents;
  // References into the bridge's records. The local list keeps them reachable even if a listener's
  // call to ShowRestore replaces evData while the event is being sent.
  BridgeComponents& entry1 = *(*list)[0];
  BridgeComponents& entry2 = *(*list)[1];
  const int spent1 = entry1.alreadySpent, spent2 = entry2.alreadySpent;
  const int invested1 = itemInvested1, invested2 = itemInvested2;
  // Set at the commit, before the held sends go out: an error after it is a listener's.
  auto committed = std::make_shared<bool>(false);
  try {
    DataManager::Transaction tx(*progress);
    // Queued ahead of the BridgeCompleted event below, so the flag is already true when that
    // event's listeners run. The flag is shared because the callback may outlive this call's
    // locals.
    if (EventsServer* bus = Services::EventsServer(); bus && bus->deferredSends().holding())
      bus->deferredSends().Hold([committed] { *committed = true; });
    // A zero take is normal: the item that was not tapped, or nothing held.
    if (take1 > 0) player->removeInventoryItem(itemId1, static_cast<float>(take1));
    if (take2 > 0) player->removeInventoryItem(itemId2, static_cast<float>(take2));
    itemInvested1 = given1;
    itemInvested2 = given2;
    entry1.alreadySpent = given1;
    entry2.alreadySpent = given2;
    // Thrown so that a refused store takes the same way back as any other failure.
    if (!manager->StoreProgress(given1, given2)) throw std::runtime_error("the bridge keeps no progress");
    auto ev = std::make_shared<BridgeEvent>();
    ev->status = BridgeEvent::Status::BridgeCompleted;
    ev->bridge = bridge;
    ev->bridgeComponents = list;
    if (EventsServer* bus = Services::EventsServer()) bus->Invoke(std::move(ev));
    tx.Commit();
    *committed = true;
  } catch (const std::exception& e) {
    // Once committed, the payment stands. Restoring the old totals here would make the window and
    // the records disagree with the stored row, so the error goes on to the caller.
    if (*committed) throw;
    itemInvested1 = invested1;
    itemInvested2 = invested2;
    entry1.alreadySpent = spent1;
    entry2.alreadySpent = spent2;
    engine::Log::Error(std::string("BRIDGE: nothing paid, ") + e.what());
    return false;
  }
  return true;
}
