/*
 * Runs one item icon: taps, lifting, dragging and release, and the changes to the item's row that
 * follow from them. A press goes from OnPointerDown to ObjectClick, which chooses between a double
 * tap (equip or eat), a single press (select and start the lift timer) and a press on an icon that
 * cannot be dragged (loot, recipe, shop or money). A drag then runs through OnBeginDrag, OnDrag
 * and EndDrag. Icons share two static handles, one for the pressed icon and one for the dragged
 * icon. Changes to stored rows are made inside an IconAction, with the visible follow-ups handed
 * to IconAction::After and Commit called last.
 */
#include "player/cells/DragHandler.hpp"

#include <cmath>
#include <cstdint>

#include "engine/canvas/CanvasGroup.hpp"
#include "engine/canvas/EventSystem.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/PointerEventData.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "foundation/base/TextForm.hpp"
#include "foundation/events/DressingEvent.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/ui/SimpleObjectMove.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/IconAction.hpp"
#include "player/cells/ShownObjects.hpp"
#include "player/cells/Slot.hpp"
#include "player/cells/SlotMover.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/PickupSmall.hpp"
#include "player/windows/ShowInventory.hpp"

using namespace GlobalServices;

// itemToDrag is set as soon as an icon is pressed, itemBeingDragged only once OnBeginDrag accepts
// the drag. Clearing itemToDrag also cancels a pending lift, because DragZoom checks it after its
// wait.
DragHandler::ObjectRef DragHandler::itemBeingDragged;
DragHandler::ObjectRef DragHandler::itemToDrag;

namespace {

engine::Color Bytes(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
const engine::Color kOpaqueWhite{1, 1, 1, 1};
// Still white, so only the alpha differs from kOpaqueWhite: the frame disappears while its object
// stays active.
const engine::Color kClearWhite{1, 1, 1, 0};

constexpr const char* kGrid = "Inventory/Scroll View/Viewport/Content";
// The order matters: GetInvetoryWindow returns the first name it finds, so InventoryWindow wins
// over ShopWindow when both are there.
constexpr const char* kWindows[] = {"InventoryWindow", "PickupFull", "Production", "TaskCharWin", "ShopWindow"};
const glm::vec2 kBag{850, -70};  // where a collected money entry flies, shrinking
constexpr float kBagScale = 0.1f;

PlayerData& Player() { return Services::Require(&Global::PlayerData, "PlayerData"); }

// A null cell and a cell without a Slot both give null, so callers need only one test.
Slot* SlotOf(engine::GameObject* cell) { return cell ? cell->GetComponent<Slot>() : nullptr; }

void Tint(engine::GameObject* go, const engine::Color& color) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->color = color;
}

// The small loot popup the icon sits in (its grandparent) takes the entry at `index`.
void TakeFromPopup(engine::GameObject* popup, int index) {
  if (!popup) return;
  if (auto* small = popup->GetComponent<PickupSmall>()) small->pickIndex(index);
}

// Placements whose change redresses the survivor: the worn places and the rifle slot.
bool ChangesOutfit(int placement) { return placement >= Placement::Helmet && placement <= Placement::Rifle; }

// A missing parent gives null, which TakeFromPopup accepts and ignores.
engine::GameObject* Grandparent(engine::GameObject& go) {
  engine::GameObject* parent = go.parent();
  return parent ? parent->parent() : nullptr;
}

}  // namespace

float DragHandler::Now() const { return static_cast<float>(gameObject().engine().time().time); }

void DragHandler::Start() {
  TakeAnimator();
  if (auto* a = animator.Get()) a->SetEnabled(false);  // it plays only on demand
  // If the window has no live slotMover, the icon keeps the handle it already had; the drag code
  // tests that handle before each use.
  if (ShowInventory* window = WindowAtStart())
    if (window->slotMover.Get()) slotMover = window->slotMover;
}

// Icons made in one frame start together in the next, as many as a long shop list and a large
// backpack hold, and each lookup walks the whole tree: the first Start of a frame looks the
// window up, the others of that frame take its answer (one found and destroyed since is looked
// up again).
ShowInventory* DragHandler::WindowAtStart() {
  struct Answer {
    const engine::Engine* engine = nullptr;
    std::int64_t frame = -1;
    bool found = false;
    engine::Handle<ShowInventory> window;
  };
  // Shared by all icons and keyed by engine and frame, so an answer from another engine or an
  // earlier frame is not reused.
  static Answer last;
  engine::Engine& e = gameObject().engine();
  const std::int64_t frame = e.time().frameCount;
  if (last.engine == &e && last.frame == frame) {
    ShowInventory* window = last.window.Get();
    // A null window has two meanings here. If found is false, the lookup already came back empty
    // this frame and null is the answer; if found is true, the window has been destroyed since and
    // the code falls through to a new lookup.
    if (window || !last.found) return window;
  }
  ShowInventory* window = Window();
  last = Answer{&e, frame, window != nullptr, engine::Handle<ShowInventory>(window)};
  return window;
}

// An animator wired in content is kept. bounceItem and pickupItem call this as well, so they do
// not depend on Start having run first.
void DragHandler::TakeAnimator() {
  if (!animator.Get()) animator = gameObject().GetComponent<engine::Animator>();
}

engine::GameObject* DragHandler::GetInvetoryWindow() {
  engine::Engine& e = gameObject().engine();
  for (const char* name : kWindows)
    if (engine::GameObject* go = e.Find(name)) return go;
  return nullptr;
}

// The first object found decides: if it has no ShowInventory the result is null, and the remaining
// names are not tried.
ShowInventory* DragHandler::Window() {
  engine::GameObject* go = GetInvetoryWindow();
  return go ? go->GetComponent<ShowInventory>() : nullptr;
}

engine::GameObject* DragHandler::RootObject() { return &ShownObjects::Root(gameObject()); }

bool DragHandler::IsRoot(const engine::GameObject* object) { return object == RootObject(); }

void DragHandler::ShowCurrentStats() {
  ShowInventory* window = Window();
  if (!window) return;
  // Zeros in all places ask for the stats with no extra item; SinglePress passes an item's id in
  // the first place to show the figures for that item.
  const statsData s = Player().calcStuffStats(0, 0, 0, 0, 0);
  window->showStuffStats(s, true, 0);
}

// ---- count and placement ----

void DragHandler::ShowCount(float value) {
  // Shows and remembers the value but leaves rowData alone; setCount is the one that changes the
  // row.
  if (auto* label = countCurrent.Get())
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = std::to_string(InventoryCount::StackSize(value));
  if (auto* badge = countBlock.Get()) badge->SetActive(value > countLimiter);
  setDurability(InventoryCount::Durability(value));
  countValue = value;
}

void DragHandler::setCount(float value, bool writeData, bool forceShow) {
  // A stored count lowered to within float error of zero is used up: the row goes.
  if (writeData && value > 0 && value < countValue && InventoryCount::IsUsedUp(value, countValue)) value = 0;
  if (auto* label = countCurrent.Get())
    if (auto* text = label->GetComponent<engine::TextMesh>()) text->text = std::to_string(InventoryCount::StackSize(value));
  if (auto* badge = countBlock.Get()) {
    // This only hides the badge; raising the count does not bring it back. forceShow comes
    // afterwards and wins: with countLimiter 1 and a value of 1, the badge is switched off and
    // then on again.
    if (value <= countLimiter) badge->SetActive(false);
    if (forceShow) {
      badge->SetActive(true);
      if (auto* label = countCurrent.Get()) label->SetActive(true);
    }
  }
  setDurability(InventoryCount::Durability(value));
  countValue = value;
  if (!rowData) return;
  // An id above zero marks a row held in the player's store. Even for such a row, a call with
  // writeData false changes only the count in memory.
  const bool stored = rowData->id > 0;
  if (!writeData || !stored) {
    // Loot and shop rows are no one's yet: they change in memory only.
    rowData->count = InventoryCount::Format(value);
    if (writeData && value <= 0) gameObject().engine().Destroy(&gameObject());
    return;
  }
  DataManager& progress = Progress();
  if (value > 0) {
    if (!UpdateInventoryRow(progress, rowData, [&](MetricsTypes::Inventory& r) { r.count = InventoryCount::Format(value); }))
      throw std::runtime_error("Inventory row " + std::to_string(rowData->id) + " is not stored; its count is not written");
    return;
  }
  IconAction action(IconAction::Writes::One);
  action.Keep(*this);
  progress.DeleteRowData<MetricsTypes::Inventory>(rowData->id);
  rowData->count = InventoryCount::Format(value);
  // The callback holds handles and tests both, since the ghost or the icon may already be gone
  // when it runs.
  engine::Handle<engine::GameObject> self(&gameObject());
  engine::Handle<engine::GameObject> ghost(slotMover);
  IconAction::After([self, ghost] {
    if (auto* g = ghost.Get()) g->SetActive(false);
    if (auto* go = self.Get()) go->engine().Destroy(go);
  });
  action.Commit();
}

void DragHandler::setDurability(int percent) {
  durabiltyValue = percent;
  auto* bar = durabiltyCurrent.Get();
  if (!bar) return;
  glm::vec3 scale = bar->transform().localScale();
  scale.x = percent / 100.0f;
  bar->transform().SetLocalScale(scale);
  // Below 30 is red, 30 to 69 orange, 70 and above green. A durability of 45 gives a bar at 0.45
  // of its width in orange.
  if (auto* image = bar->GetComponent<engine::Image>())
    image->color = percent < 30 ? Bytes(224, 35, 7) : percent >= 70 ? Bytes(108, 204, 90) : Bytes(249, 154, 3);
}

void DragHandler::setPlacement(int placement) {
  engine::Log::Info("SET PLACEMENT :" + std::to_string(placement) + " FOR " +
                    (dictData ? dictData->name.value_or("") : std::string()));
  // Without a stored row, old stays equal to the new placement, so the test for redrawing the
  // cells below depends on the new placement alone.
  int old = placement;
  if (rowData && rowData->id > 0) {
    old = rowData->placement;
    IconAction action(IconAction::Writes::One);
    if (!UpdateInventoryRow(Progress(), rowData, [&](MetricsTypes::Inventory& r) { r.placement = placement; }))
      throw std::runtime_error("Inventory row " + std::to_string(rowData->id) + " is not stored; its placement is not written");
    // Both ends of the move count: taking a helmet off changes the outfit just as putting one on
    // does.
    if (ChangesOutfit(old) || ChangesOutfit(placement)) {
      engine::Handle<DragHandler> self(this);
      IconAction::After([self] {
        if (DragHandler* d = self.Get()) d->Invoke("dressingEvent", kDressingDelay);
        Player().UpdatePlayerData();
      });
      RaiseStatus("Profile");
    }
    action.Commit();
  }
  engine::Handle<DragHandler> self(this);
  // The grid is redrawn only when BackpackItem is entered or left. Placement::Backpack, which
  // SinglePress tests, is a different value and does not trigger it.
  const bool cellsChange = placement == Placement::BackpackItem || old == Placement::BackpackItem;
  IconAction::After([self, cellsChange] {
    DragHandler* d = self.Get();
    if (!d) return;
    d->ShowCurrentStats();
    if (cellsChange)
      if (ShowInventory* window = d->Window()) window->redrawInventoryItems(0);
  });
}

bool DragHandler::Discard() {
  // Loot and shop rows have no stored id, so nothing happens to them and the caller gets false.
  if (!rowData || rowData->id <= 0) return false;
  // Read before the row is deleted, because the old placement decides which of the follow-ups
  // below are needed.
  const int old = rowData->placement;
  IconAction action(IconAction::Writes::One);
  action.Keep(*this);
  Progress().DeleteRowData<MetricsTypes::Inventory>(rowData->id);
  engine::Handle<engine::GameObject> self(&gameObject());
  const bool cellsChange = old == Placement::BackpackItem;
  engine::Engine* e = &gameObject().engine();
  if (ChangesOutfit(old)) {
    // The icon goes: the delayed notice is the survivor's own.
    IconAction::After([] {
      PlayerData& player = Player();
      player.Invoke("dressingEvent", kDressingDelay);
      player.UpdatePlayerData();
    });
    RaiseStatus("Profile");
  }
  // The icon is destroyed last, because the stats and the redraw both reach the window through it.
  IconAction::After([self, e, cellsChange] {
    engine::GameObject* go = self.Get();
    DragHandler* d = go ? go->GetComponent<DragHandler>() : nullptr;
    if (d) d->ShowCurrentStats();
    if (cellsChange && d)
      if (ShowInventory* window = d->Window()) window->redrawInventoryItems(0);
    if (go) e->Destroy(go);
  });
  RaiseStatus("ConsumeItem");
  action.Commit();
  return true;
}

void DragHandler::updatePlacement() {
  // The placement comes from the cell in startParent, so a caller must set startParent to the new
  // cell first, as Equip does. The root is not a cell and is skipped; the stats are refreshed
  // either way.
  engine::GameObject* start = startParent.Get();
  if (rowData && start && !IsRoot(start))
    if (Slot* slot = SlotOf(start)) setPlacement(slot->itemPlacing);
  engine::Handle<DragHandler> self(this);
  IconAction::After([self] {
    if (DragHandler* d = self.Get()) d->ShowCurrentStats();
  });
}

void DragHandler::dressingEvent() {
  auto ev = std::make_shared<DressingEvent>();
  ev->status = true;
  Raise(std::move(ev));
}

// ---- looks ----

void DragHandler::SetFrame(const engine::Color& color) { Tint(&gameObject(), color); }

void DragHandler::SetGlow(bool on) {
  if (auto* glow = itemGlow.Get()) glow->SetActive(on);
}

void DragHandler::GlowOffEverywhere() {
  inventoryItems.clear();
  for (engine::GameObject* go : gameObject().engine().FindGameObjectsWithTag("Item Object")) {
    // Every tagged object goes into the list, even one without a DragHandler, which simply has no
    // glow to switch off.
    inventoryItems.emplace_back(go);
    if (auto* icon = go->GetComponent<DragHandler>()) icon->SetGlow(false);
  }
}

void DragHandler::bounceItem() {
  TakeAnimator();
  isZoomed = false;
  if (auto* badge = countBlock.Get())
    if (countValue > 1) badge->SetActive(true);
  SetFrame(kOpaqueWhite);
  engine::Log::Info("try to bounce");
  if (auto* a = animator.Get()) {
    // Start switched the animator off, so it has to be enabled before a clip can play; pickupItem
    // does the same.
    a->SetEnabled(true);
    a->speed = 2;
    a->Reset();
    a->Play("ItemBounce");
  }
}

void DragHandler::pickupItem() {
  TakeAnimator();
  if (auto* badge = countBlock.Get()) badge->SetActive(false);
  // OnPointerUp reads this flag to tell a lifted icon from a short tap; bounceItem clears it
  // again.
  isZoomed = true;
  engine::Log::Info("try to pickup");
  if (auto* a = animator.Get()) {
    a->SetEnabled(true);
    a->speed = 3;
    a->Reset();
    a->Play("ItemPickup");
  }
}

void DragHandler::hideItemFrame() {
  // The frame cleared is that of the icon being dragged, whichever one that is, while the glow and
  // the badge below are this icon's own.
  if (engine::GameObject* dragged = itemBeingDragged.Get()) Tint(dragged, kClearWhite);
  if (auto* glow = itemGlow.Get())
    if (auto* image = glow->GetComponent<engine::Image>()) image->color.a = 0;
  if (auto* badge = countBlock.Get()) badge->SetActive(false);
}

void DragHandler::selfDestroy() { gameObject().engine().Destroy(&gameObject()); }

void DragHandler::MoveInto(engine::GameObject& cell) {
  gameObject().SetParent(&cell, false);
  transform().SetLocalPosition(glm::vec3(0.0f));
}

// ---- taps ----

bool DragHandler::DoubleClick() {
  const float now = Now();
  // Only real pointer presses count as taps. ObjectClick can also be called by name, and such a
  // call must not turn one tap into two.
  if (pointerPress_) {
    clicked += 1;
    if (clicked == 1) clicktime = now;
  }
  // With a clickdelay of 0.3, taps at 10.0 and 10.2 make a double tap, since 0.2 is below 0.3.
  // Both values are then reset, so a third quick tap starts a new pair.
  if (clicked > 1 && now - clicktime < clickdelay) {
    clicked = 0;
    clicktime = 0;
    return true;
  }
  // clicktime stays at the first tap of a series, so a slow second tap does not become a new first
  // one; the count is dropped on the third tap or once kForgetTaps has passed.
  if (clicked > 2 || now - clicktime > kForgetTaps) clicked = 0;
  return false;
}

void DragHandler::OnPointerDown(engine::PointerEventData&) {
  pointerPress_ = true;
  try {
    ObjectClick();
  } catch (...) {
    // Without this reset an exception would leave the flag set, and later calls by name would
    // count as taps.
    pointerPress_ = false;
    throw;
  }
  pointerPress_ = false;
}

void DragHandler::ObjectClick() {
  if (flying_) return;  // a collected money entry on its way to the bag
  // Taps are counted before the draggable test, so the counter also runs on icons that cannot be
  // dragged, although only draggable ones use the result.
  const bool twice = DoubleClick();
  if (!isDraggable) return PressNotDraggable();
  if (twice) return DoubleTap();
  SinglePress();
}

void DragHandler::DoubleTap() {
  engine::Log::Info("DoubleClick");
  itemToDrag = &gameObject();
  // A place type takes priority: an item that can be worn is equipped even if its coloreType is 31
  // or 32. With neither, the double tap only clears highlights and glows.
  if (placeType > 0) Equip();
  else if (coloreType == 31 || coloreType == 32) Eat();
  if (ShowInventory* window = Window()) window->highlightSlot(0);
  for (engine::GameObject* go : gameObject().engine().FindGameObjectsWithTag("Item Object"))
    if (auto* icon = go->GetComponent<DragHandler>()) icon->SetGlow(false);
}

void DragHandler::Equip() {
  engine::Engine& e = gameObject().engine();
  SlotItems.clear();
  engine::GameObject* last = nullptr;
  engine::GameObject* empty = nullptr;
  // One pass finds both candidates: the first empty slot of the matching type and the last
  // matching slot, full or not. With two matching slots and the second one free, the item goes to
  // the second; with both taken, it swaps with the item in the second.
  for (engine::GameObject* go : e.FindGameObjectsWithTag("ItemSlot")) {
    SlotItems.emplace_back(go);
    Slot* slot = go->GetComponent<Slot>();
    if (!slot || slot->slotType != placeType) continue;
    last = go;
    if (!empty && !slot->Item()) empty = go;
  }
  engine::GameObject* here = gameObject().parent();
  engine::GameObject* to = nullptr;
  IconAction action;
  action.Keep(*this);
  if (!empty && !last)
    engine::Log::Warning("DoubleClick: no slot takes place type " + std::to_string(placeType) + "; nothing equipped");
  if (empty) {
    bounceItem();
    to = empty;
  } else if (last) {
    // last is set only after its Slot has been found and matched, so SlotOf(last) cannot be null
    // here.
    engine::GameObject* occupant = SlotOf(last)->Item();
    DragHandler* other = occupant ? occupant->GetComponent<DragHandler>() : nullptr;
    if (other && other != this) {
      // Swap: the worn item goes to the cell this one sits in.
      Slot* cell = SlotOf(here);
      if (!cell) {
        engine::Log::Warning("DoubleClick: the icon sits in no cell; nothing swapped");
        action.Commit();
        transform().SetLocalScale(glm::vec3(1.0f));
        return;
      }
      action.Keep(*other);
      bounceItem();
      other->bounceItem();
      // The other item takes over this cell's placement now. This icon's own placement follows at
      // the end, once startParent points to the slot it moves into.
      other->setPlacement(cell->itemPlacing);
      other->MoveInto(*here);
      other->startParent = here;
      to = last;
    } else if (other == this) {
      // Take off into the first free cell of the backpack grid.
      engine::GameObject* grid = ShownObjects::Find(e, kGrid);
      if (!grid) engine::Log::Warning(std::string("DoubleClick: no ") + kGrid + "; nothing taken off");
      for (std::size_t i = 0; grid && i < grid->childCount(); ++i) {
        engine::GameObject* cell = grid->GetChild(i);
        Slot* slot = SlotOf(cell);
        // A destroyed cell can still be listed as a child of the grid, hence the IsAlive test
        // before using it as a target.
        if (cell->IsAlive() && slot && !slot->Item()) {
          to = cell;
          break;
        }
      }
      if (to) {
        bounceItem();
        setPlacement(SlotOf(to)->itemPlacing);
      } else if (grid) {
        engine::Log::Warning("DoubleClick: no free backpack cell; nothing taken off");
      }
    }
  }
  if (to) {
    MoveInto(*to);
    // Must come before updatePlacement, which reads the new placement from this cell.
    startParent = to;
    updatePlacement();
  }
  transform().SetLocalScale(glm::vec3(1.0f));
  action.Commit();
}

void DragHandler::Eat() {
  // Amount, id and position are copied up front, because the callback below works without the
  // icon, which may be destroyed by then.
  const int amount = dictData ? Utils::SaturatingInt(dictData->influence_common) : 0;
  const int itemId = dictData ? dictData->id : 0;
  const glm::vec3 at = transform().position();
  IconAction action(IconAction::Writes::One);
  action.Keep(*this);
  // A count of 3 becomes 2 and the icon stays; a count of 1 or 0.5 takes the other branch and the
  // icon goes.
  if (countValue > 1) {
    setCount(countValue - 1, true, false);
  } else {
    // The last unit (or the last fraction) is eaten: a stored row goes, a loot row is used up.
    if (rowData && rowData->id > 0) Progress().DeleteRowData<MetricsTypes::Inventory>(rowData->id);
    else if (rowData) rowData->count = InventoryCount::Format(0);
    engine::Handle<engine::GameObject> self(&gameObject());
    IconAction::After([self] {
      if (auto* go = self.Get()) go->engine().Destroy(go);
    });
  }
  const int colour = coloreType;
  engine::Engine* e = &gameObject().engine();
  IconAction::After([colour, amount, itemId, at, e] {
    // DoubleTap lets only 31 and 32 through, so from there the else branch means 32.
    if (colour == 31) Player().changeFood(static_cast<float>(amount));
    else Player().changeHealth(static_cast<float>(amount));
    if (e->Find("Windows"))
      if (IWindowRouter* router = FindWindowRouter(*e)) router->showConsumeAnimation(itemId, at.x, at.y);
  });
  RaiseStatus("ConsumeItem");
  action.Commit();
}

void DragHandler::SinglePress() {
  itemToDrag = &gameObject();
  dragStarted = Now();
  // The root is not remembered as a start, so startParent keeps the last real cell to return to.
  if (engine::GameObject* parent = gameObject().parent(); parent && !IsRoot(parent)) startParent = parent;
  GlowOffEverywhere();
  ShowInventory* window = Window();
  if (window) {
    engine::GameObject* selected = window->selectedItem.Get();
    const int itemId = dictData ? dictData->id : 0;
    // A press on the selected icon deselects it; a press on another icon moves the selection
    // there.
    if (selected != &gameObject()) {
      window->selectedItem = &gameObject();
      window->itemUnselected();
      window->itemSelected(itemId);
      SetGlow(true);
      if (isReadyToSell) window->selectSellItem(itemId, rowData ? rowData->id : 0);
    } else {
      window->selectedItem = nullptr;
      window->itemUnselected();
      SetGlow(false);
      window->highlightSlot(0);
      if (isReadyToSell) window->switchOffButtons();
    }
  }
  // The lift timer: a press still held after 0.15 s lifts the icon above everything.
  StopRoutine(lift_);
  // The previous timer is stopped first, so an icon has at most one running. It gets a handle and
  // not a plain pointer because the icon can be destroyed during the wait.
  lift_ = StartRoutine(DragZoom(engine::Handle<DragHandler>(this)));
  // Tested again because the toggle above may just have deselected this icon; only a newly
  // selected one shows its slots and stats.
  if (window && window->selectedItem.Get() == &gameObject()) {
    window->highlightSlot(placeType);
    ShowCurrentStats();
    if (rowData && rowData->placement == Placement::Backpack && dictData) {
      const statsData s = Player().calcStuffStats(dictData->id, 0, 0, 0, 0);
      window->showStuffStats(s, false, dictData->id);
    }
  }
}

engine::Routine DragHandler::DragZoom(engine::Handle<DragHandler> h) {
  co_await engine::WaitForSeconds{kLiftDelay};
  DragHandler* d = h.Get();
  engine::GameObject* pressed = itemToDrag.Get();
  // Things may have changed during the wait: EndDrag zeroes dragStarted, and a release, a scroll
  // or OnDisable clears itemToDrag. Any of these means there is nothing left to lift.
  if (!d || !(d->dragStarted > 0) || !pressed) co_return;
  engine::Log::Info("DragZoom");
  engine::GameObject& root = ShownObjects::Root(*pressed);
  if (engine::GameObject* parent = pressed->parent(); parent && parent != &root) {
    d->startParent = parent;
    engine::Log::Info("SET START PARENT" + parent->name());
  }
  pressed->SetParent(&root, true);
  d->SetGlow(false);
  d->SetFrame(kClearWhite);
  d->pickupItem();
  engine::Log::Info("PARENT TO ROOT");
}

void DragHandler::PressNotDraggable() {
  engine::Engine& e = gameObject().engine();
  const int itemId = dictData ? dictData->id : 0;
  // Money is left out here because CollectMoney takes the entry from the popup itself, after the
  // money has been credited.
  if (isPickupItem && !isMoneyItem) TakeFromPopup(Grandparent(gameObject()), pickIndex);
  if (isProductionSelector && !isRecipeLocked)
    if (engine::GameObject* go = e.Find("Production"))
      if (auto* window = go->GetComponent<ShowInventory>()) {
        engine::GameObject* badge = countBlock.Get();
        window->showProductCreate(recipeID, badge && badge->activeSelf());
      }
  if (isShopSelector && !isRecipeLocked)
    if (engine::GameObject* go = e.Find("ShopWindow"))
      if (auto* window = go->GetComponent<ShowInventory>()) {
        engine::Log::Info("dictData.id = " + std::to_string(itemId));
        window->selectShopItem(itemId);
      }
  if (isMoneyItem) CollectMoney();
}

void DragHandler::CollectMoney() {
  if (!isMoneyItem || flying_ || !rowData || rowData->placement <= 0) return;
  // For a money row the placement field holds the sum, not a place, so zero or less means there is
  // nothing to collect.
  const int amount = rowData->placement;
  // Looked up before the icon moves to the root, after which its grandparent would no longer be
  // the popup.
  engine::GameObject* popup = Grandparent(gameObject());
  {
    IconAction action(IconAction::Writes::One);
    action.Keep(*this);
    // On this early return isMoneyItem stays true, so the player can tap the entry again.
    if (!Player().changeMoney(amount)) return;  // refused (logged): the money stays in the loot
    isMoneyItem = false;  // taken once
    action.Commit();
  }
  TakeFromPopup(popup, pickIndex);
  // From here on ObjectClick ignores taps on this icon.
  flying_ = true;
  gameObject().SetParent(RootObject(), true);
  auto* mover = gameObject().GetComponent<SimpleObjectMove>();
  if (!mover) mover = gameObject().AddComponent<SimpleObjectMove>();
  mover->selfDestroyOnComplete = true;
  mover->selfDestroyType = "XY";
  mover->targetX = static_cast<int>(kBag.x);
  mover->targetY = static_cast<int>(kBag.y);
  mover->targetLocalScaleX = mover->targetLocalScaleY = kBagScale;
  SetFrame(kClearWhite);
  if (auto* glow = itemGlow.Get())
    if (auto* image = glow->GetComponent<engine::Image>()) image->color.a = 0;
}

// ---- release, drag ----

void DragHandler::OnPointerUp(engine::PointerEventData&) {
  if (!isDraggable) return;
  if (engine::GameObject* pressed = itemToDrag.Get()) {
    pressed->transform().SetLocalScale(glm::vec3(1.0f));
    if (engine::GameObject* start = startParent.Get()) pressed->SetParent(start, true);
    // Only an icon that was really lifted bounces back and loses its selection. After a short tap,
    // the selection made by SinglePress stays.
    if (isZoomed) {
      bounceItem();
      ShowCurrentStats();
      if (ShowInventory* window = Window()) {
        window->highlightSlot(0);
        window->selectedItem = nullptr;
        window->itemUnselected();
      }
    }
  }
  itemToDrag = nullptr;
  StopRoutine(lift_);
}

void DragHandler::OnBeginDrag(engine::PointerEventData&) {
  // A press at 10.0 that starts moving at 10.1 is refused, as 0.1 is within the 0.15 s delay.
  // itemBeingDragged then stays unset, and OnDrag scrolls the list instead.
  if (!isDraggable || !(dragStarted > 0) || Now() - dragStarted <= kLiftDelay) return;  // a swipe scrolls
  itemBeingDragged = &gameObject();
  startPosition = transform().position();
  if (engine::GameObject* parent = gameObject().parent(); parent && !IsRoot(parent)) startParent = parent;
  engine::GameObject* start = startParent.Get();
  Slot* startSlot = SlotOf(start);
  if (engine::GameObject* ghost = slotMover.Get()) {
    if (start) ghost->transform().SetPosition(start->transform().position());
    if (auto* mover = ghost->GetComponent<SlotMover>()) {
      const glm::vec3 at = ghost->transform().position();
      mover->lockTarget = false;
      // Start and target are set to the same point, so the ghost begins at rest and not with the
      // target of an earlier drag.
      mover->startX = mover->targetX = at.x;
      mover->startY = mover->targetY = at.y;
    }
    const float scale = startSlot ? startSlot->slotScale : 1.0f;
    ghost->transform().SetLocalScale(glm::vec3(scale));
  }
  auto* group = gameObject().GetComponent<engine::CanvasGroup>();
  if (!group) group = gameObject().AddComponent<engine::CanvasGroup>();
  group->blocksRaycasts = false;  // the cell under the finger takes the drop
  gameObject().SetParent(RootObject(), true);
  if (start) {
    if (engine::GameObject* ghost = slotMover.Get())
      if (startSlot && (startSlot->slotType == 0 || startSlot->slotType == Slot::kFree)) ghost->SetActive(true);
    Tint(start, engine::Color{0, 0, 0, 0});
  }
  if (ShowInventory* window = Window()) window->highlightSlot(placeType);
}

void DragHandler::Scroll(engine::GameObject& content, float pointer, bool vertical) {
  // Zero means that no pointer position is known yet, so the first call moves nothing. With 300
  // and then 320, the content shifts by 20. Despite its name, the field holds x for a horizontal
  // scroll.
  if (mouseStartY == 0) mouseStartY = pointer;
  // Cancels a pending lift, so the icon is not picked up in the middle of a scroll.
  itemToDrag = nullptr;
  glm::vec3 at = content.transform().localPosition();
  (vertical ? at.y : at.x) += pointer - mouseStartY;
  content.transform().SetLocalPosition(at);
  mouseStartY = pointer;
}

void DragHandler::OnDrag(engine::PointerEventData& eventData) {
  const glm::vec2 p = eventData.position;
  engine::GameObject* content = scrollContent.Get();
  if (isDraggable) {
    if (itemBeingDragged.Get() == &gameObject()) {
      glm::vec3 at = transform().position();
      // Only x and y follow the pointer; the icon keeps its own z.
      transform().SetPosition(glm::vec3(p.x, p.y, at.z));
      if (engine::GameObject* ghost = slotMover.Get())
        if (auto* mover = ghost->GetComponent<SlotMover>(); mover && !mover->lockTarget) {
          mover->targetX = p.x;
          mover->targetY = p.y;
        }
      return;
    }
    Slot* cell = SlotOf(gameObject().parent());
    if (content && cell && (cell->slotType == 0 || cell->slotType == Slot::kFree)) Scroll(*content, p.y, true);
    return;
  }
  if (!content) return;
  if (isProductionSelector) Scroll(*content, p.x, false);
  else if (isShopSelector) Scroll(*content, p.y, true);
}

void DragHandler::OnEndDrag(engine::PointerEventData&) { EndDrag(); }

void DragHandler::OnDisable() {
  // Hidden or destroyed mid-drag (its window closed): the engine sends it no drag end, so the
  // drag ends here and the statics let go of it.
  const bool dragged = itemBeingDragged.Get() == &gameObject();
  // Done even without a drag, so a hidden icon does not stay registered as the pressed one.
  if (itemToDrag.Get() == &gameObject()) itemToDrag = nullptr;
  if (!dragged) return;
  // A destroyed icon must not be put back into a cell; it is enough to release the static handle.
  if (!gameObject().IsAlive()) {
    itemBeingDragged = nullptr;
    return;
  }
  EndDrag();
}

void DragHandler::EndDrag() {
  mouseStartY = 0;
  if (!isDraggable) return;
  // After OnDisable has ended a drag the handle is null, so a later OnEndDrag skips this block and
  // does not move the icon twice.
  if (engine::GameObject* dragged = itemBeingDragged.Get()) {
    engine::Log::Info("OnEndDrag");
    if (engine::GameObject* ghost = slotMover.Get()) ghost->SetActive(false);
    dragStarted = 0;
    dragged->transform().SetLocalScale(glm::vec3(1.0f));
    itemBeingDragged = nullptr;
    if (auto* group = dragged->GetComponent<engine::CanvasGroup>()) group->blocksRaycasts = true;
    engine::GameObject* parent = dragged->parent();
    engine::GameObject* start = startParent.Get();
    // An icon dropped into another cell already has that cell as parent and stays there. One still
    // at the root or in its old cell was not accepted anywhere, so it goes back to its start
    // position.
    if (start && (parent == start || parent == &ShownObjects::Root(*dragged))) {
      dragged->SetParent(start, true);
      dragged->transform().SetPosition(startPosition);
      engine::Log::Info("PARENT TO START");
    }
  }
  // Undoes the transparency that OnBeginDrag gave to the start cell.
  if (Slot* start = SlotOf(startParent.Get()); start && start->slotType == 0) Tint(&start->gameObject(), kOpaqueWhite);
  if (ShowInventory* window = Window()) {
    window->highlightSlot(0);
    window->selectedItem = nullptr;
    window->itemUnselected();
  }
  SetGlow(false);
  itemToDrag = nullptr;
}
