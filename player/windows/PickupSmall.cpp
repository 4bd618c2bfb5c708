/*
 * Offers the loot rows of one search in a popup and hands back what was not taken. pickupItems
 * opens the LootSession, draws the icons and locks clicks; pickIndex takes a single row, pickAll
 * takes what it can and closes, and closePickup just closes. Both ways of closing raise EndSearch
 * with the leftovers and release the click lock. The session decides what is open or taken, while
 * dropItems and icons_ follow it by place number. Taking a row is recorded in the session only
 * after its transaction has committed.
 */
#include "player/windows/PickupSmall.hpp"

#include <algorithm>

#include "engine/canvas/Image.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/LootRows.hpp"

using namespace GlobalServices;

namespace {

constexpr float kIconScale = 0.85f;
constexpr float kButtonXGeneric = 95.3f;
constexpr float kButtonXOther = 250.3f;

}  // namespace

void PickupSmall::pickupItems(std::shared_ptr<SearchCorpseEvent> evData) {
  if (!evData) return;
  if (loot_.open()) {
    // A new search while one is open: the earlier one ends first, with its own EndSearch.
    DataManager::Transaction tx(Progress());
    // Close reads evDataStore and loot_, so it has to run before either is replaced by the new
    // search.
    Close();
    tx.Commit();
  }
  if (auto* back = windowBack.Get()) {
    if (auto* image = back->GetComponent<engine::Image>()) image->sprite = evData->genericSearch ? winSmall : winBig;
    back->transform().SetLocalScale(glm::vec3(1.0f));
  }
  if (auto* button = pickButton.Get()) {
    // Only x depends on the kind of search; y and z are written back as they were.
    glm::vec3 p = button->transform().localPosition();
    p.x = evData->genericSearch ? kButtonXGeneric : kButtonXOther;
    button->transform().SetLocalPosition(p);
  }
  evDataStore = evData;
  loot_.Open(LootRows::Of(*evData), LootRows::Classify);
  // Emptied first, because the new search may fill fewer places than the last one did.
  dropItems = {};
  for (const auto& e : loot_.offered()) dropItems[e.cell] = e.row;
  RunState().lockClicks = true;
  gameObject().SetActive(true);
  DrawIcons();
}

void PickupSmall::DrawIcons() {
  // Cleared ahead of the early returns, so no place can still point at an icon of the previous
  // search.
  icons_ = {};
  engine::GameObject* content = itemsContent.Get();
  if (!content) {
    engine::Log::Warning("PickupSmall: no itemsContent; the loot is not shown");
    return;
  }
  // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
  // once. Three children are visited as 2, 1, 0, and the test uses the value before the decrement,
  // so the unsigned index is not used below zero.
  for (std::size_t i = content->childCount(); i-- > 0;) gameObject().engine().Destroy(content->GetChild(i));
  ObjectsGenerator* factory = Services::Get(&Global::ObjectsGenerator, "ObjectsGenerator");
  if (!factory) return;
  for (const auto& e : loot_.offered()) {
    engine::GameObject* icon = nullptr;
    try {
      icon = factory->GenerateItemObject(0, e.row, true, false);
    } catch (const std::exception& ex) {
      engine::Log::Warning(std::string("PickupSmall: a loot row is not shown: ") + ex.what());  // it stays loot
    }
    if (!icon) continue;
    icon->SetParent(content, false);
    icon->transform().SetLocalScale(glm::vec3(kIconScale));
    if (auto* h = icon->GetComponent<DragHandler>()) {
      h->pickIndex = e.cell;
      // pickIndex reads this flag later to tell money that was not tapped from money that was.
      h->isPickupItem = true;
      h->isMoneyItem = e.kind == LootSession::Kind::Money;
    }
    if (auto* frame = icon->GetComponent<engine::Image>()) frame->color.a = 0.0f;
    icons_[e.cell] = engine::Handle<engine::GameObject>(icon);
  }
}

// Empties one place and ignores numbers outside the valid range. The handle is dropped even when a
// tapped money icon is left alive, so the popup no longer tracks that icon.
void PickupSmall::ClearPlace(int place, bool tapped) {
  if (place < 0 || place >= LootSession::kPlaces) return;
  dropItems[place] = nullptr;
  if (auto* icon = icons_[place].Get()) {
    // A money icon that was tapped flies away on its own.
    auto* h = icon->GetComponent<DragHandler>();
    if (!(tapped && h && LootRows::IsMoney(*h))) gameObject().engine().Destroy(icon);
  }
  icons_[place] = {};
}

void PickupSmall::pickIndex(int place) {
  engine::Log::Info("pickIndex: " + std::to_string(place));
  if (!loot_.open()) return;
  LootSession::Entry* e = loot_.OfPlace(place);
  // A place without a row, or one already taken, ends here, so a second tap cannot give the same
  // item twice.
  if (!e || e->where == LootSession::Where::Taken) return;
  if (e->kind == LootSession::Kind::Item) {
    // The refusal below returns without a commit. The session is marked only after this block, so
    // it never counts an item as taken that was not stored.
    DataManager::Transaction tx(Progress());
    if (!LootRows::Give(*e->row)) return;  // refused: it stays offered
    tx.Commit();
  } else {
    // Money is credited by its icon's tap, which then comes here; untapped money stays offered.
    auto* icon = icons_[place].Get();
    auto* h = icon ? icon->GetComponent<DragHandler>() : nullptr;
    // A money icon still flagged has not been tapped, and its row stays. With the flag cleared, or
    // with no icon left, the row goes on to be marked as taken.
    if (h && h->isMoneyItem) {
      engine::Log::Warning("pickIndex: the money at " + std::to_string(place) + " was not tapped; it stays");
      return;
    }
  }
  loot_.Take(e->row.get());
  ClearPlace(place, true);
  // Half a second later the popup may have been closed already, which is why checkCompleted asks
  // again whether a search is open.
  PerformWithDelay(0.5f, [this] { checkCompleted(); });
}

void PickupSmall::checkCompleted() {
  if (!loot_.open()) return;
  for (const auto& e : loot_.offered())
    if (e.where != LootSession::Where::Taken) return;
  closePickup();
}

void PickupSmall::pickAll() {
  if (!loot_.open()) return;
  // Points at entries inside loot_, so the list may be used only until loot_.Closed(). Entries are
  // noted here instead of being marked, because the transaction can still fail.
  std::vector<const LootSession::Entry*> taken;
  DataManager::Transaction tx(Progress());
  const auto& offered = loot_.offered();
  for (auto it = offered.rbegin(); it != offered.rend(); ++it) {
    const LootSession::Entry& e = *it;
    if (e.where == LootSession::Where::Taken) continue;
    if (e.kind == LootSession::Kind::Money) {
      // A money row carries its amount in placement.
      if (!Services::Require(&Global::PlayerData, "PlayerData").changeMoney(e.row->placement)) continue;  // it stays
    } else if (!LootRows::Give(*e.row)) {
      continue;  // refused: it goes back with the leftovers
    }
    taken.push_back(&e);
  }
  // The close's EndSearch carries what is left once these are taken.
  std::vector<LootSession::Row> left;
  // With three rows offered and one refused, two are in taken and the third goes back, together
  // with the rows held back from the start.
  for (const auto& e : offered)
    if (e.where != LootSession::Where::Taken && std::find(taken.begin(), taken.end(), &e) == taken.end())
      left.push_back(LootSession::Leftover(*e.row));
  for (const auto& row : loot_.heldBack()) left.push_back(LootSession::Leftover(*row));
  LootRows::RaiseEndSearch(evDataStore, left);
  tx.Commit();
  // Committed: now the popup itself.
  for (const auto* e : taken) ClearPlace(e->cell, false);
  gameObject().SetActive(false);
  RunState().lockClicks = false;
  loot_.Closed();
  dropItems = {};
}

void PickupSmall::closePickup() {
  if (!loot_.open()) return;
  DataManager::Transaction tx(Progress());
  Close();
  tx.Commit();
}

// EndSearch comes first: if raising it throws, the popup is still open with its session intact.
// The leftovers must also be read before loot_.Closed().
void PickupSmall::Close() {
  LootRows::RaiseEndSearch(evDataStore, loot_.SmallLeftovers());
  gameObject().SetActive(false);
  RunState().lockClicks = false;
  loot_.Closed();
  dropItems = {};
  icons_ = {};
}
