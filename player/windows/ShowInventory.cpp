// The inventory window's own mode: showing and hiding, the backpack grid and equipment slots,
// stats, selection and description, eat, split and delete, slot highlights, fixed texts, the
// characters' task panel and the money readout.
#include "player/windows/ShowInventory.hpp"

#include <cmath>
#include <exception>

#include "engine/canvas/Animation.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Scene.hpp"
#include "engine/device/Device.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/l10n/LocalizationManagerException.hpp"
#include "foundation/scenes/WindowRouter.hpp"
#include "foundation/utils/AdjustImageSize.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/ObjectsGenerator.hpp"
#include "player/cells/ShownObjects.hpp"
#include "player/cells/Slot.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"
#include "player/windows/GridRules.hpp"
#include "player/windows/ICharTaskPanel.hpp"
#include "player/windows/WindowLookup.hpp"
#include "player/windows/WindowParts.hpp"

using namespace GlobalServices;
using namespace WindowParts;
using MetricsTypes::Inventory;

namespace {

constexpr const char* kItemTag = "Item Object";
constexpr const char* kSlotTag = "ItemSlot";
// Shown by itemSelected when an item has no description id, or when its text is missing or empty.
constexpr const char* kNoDescription = "Описание предмета не найдено в энциклопедии";

// Rounds down, so 7.9 gives 7 and -0.5 gives -1; SaturatingInt stands in for a plain cast, which
// is undefined for values outside the range of int.
int Whole(float value) { return Utils::SaturatingInt(std::floor(static_cast<double>(value))); }

}  // namespace

// --- Lifecycle ---

void ShowInventory::Start() {
  engine::Log::Info("SHOW INVENTORY: " + engine::Device::deviceUniqueIdentifier());
  // The flag keeps a repeated Start from adding the listeners twice, and tells OnDestroy whether
  // there is anything to remove.
  if (subscribed_) return;
  EventsServer& bus = Bus();
  bus.AddListener<UpdateStatusEvent>(this, &ShowInventory::OnUpdateStatusEvent);
  bus.AddListener<PopupEvent>(this, &ShowInventory::PopupStatusListner);
  subscribed_ = true;
}

void ShowInventory::OnDestroy() {
  if (!subscribed_) return;
  // At teardown the bus may be gone before this window, so it is asked for in the form that can
  // return null.
  if (EventsServer* bus = BusIfAlive()) {
    bus->RemoveListener<UpdateStatusEvent>(this, &ShowInventory::OnUpdateStatusEvent);
    bus->RemoveListener<PopupEvent>(this, &ShowInventory::PopupStatusListner);
  }
  subscribed_ = false;
}

// The full redraw happens only while the flag is set, which OnDisable does on hiding. The texts
// are set again on each enable.
void ShowInventory::OnEnable() {
  if (isScriptDisabled) {
    isScriptDisabled = false;
    engine::Log::Info("SHOW INVENTORY Enable");
    engine::Log::Info("FOUND ITEMS: " + std::to_string(Progress().GetTableData<Inventory>().size()));
    // Opening starts on filter 0, whatever tab was chosen before the window was hidden.
    redrawInventoryItems(0);
    RefreshStats();
    FitBackground();
    // Comes after the inventory redraw, whose sweep destroys whatever carries the item tag; tagged
    // icons made earlier would not survive it.
    if (windowType == "production") redrawFactoryItems(productionId, locationId);
    Tint(Shown("Inventory/Eat"), Off());
    if (windowType == "inventory") PlacePreviewCamera();
  }
  doLocalize();
}

// The cells are left in place; the redraw of the next enable clears them.
void ShowInventory::OnDisable() {
  engine::Log::Info("PrintOnDisable: script was disabled");
  isScriptDisabled = true;
  DestroyPreviewCamera();
}

// Hangs a preview camera on the player's controller, 1.5 units in front of the body and 1 above
// it. A missing player, controller or template only means that there is no preview; the rest of
// the window works without it.
void ShowInventory::PlacePreviewCamera() {
  engine::GameObject* player = gameObject().engine().Find("PlayerMain");
  if (!player) return;
  auto* controller = player->GetComponent<engine::ThirdPersonController>();
  if (!controller) controller = player->GetComponentInChildren<engine::ThirdPersonController>();
  if (!controller) {
    engine::Log::Warning("ShowInventory: \"PlayerMain\" has no third-person controller; no preview camera");
    return;
  }
  cc = engine::Handle<engine::ThirdPersonController>(controller);
  // The old camera goes before the new one is made, since pCam holds a single handle and
  // overwriting it would leave the old object in the scene.
  DestroyPreviewCamera();
  if (PreviewCamera.empty()) return;
  engine::GameObject* cam = gameObject().engine().resources().Instantiate(PreviewCamera);
  if (!cam) {
    engine::Log::Warning("ShowInventory: template '" + PreviewCamera + "' holds no object");
    return;
  }
  engine::Transform& body = controller->transform();
  cam->SetParent(&controller->gameObject(), false);
  cam->transform().SetLocalPosition(glm::vec3(0.0f));
  const glm::quat turn = body.rotation();
  // Both offsets are turned with the body, so the camera stands in front of it whichever way it
  // faces. As a child of the controller the camera then moves along with it.
  const glm::vec3 at = body.position() + turn * engine::kForward * 1.5f + turn * engine::kUp * 1.0f;
  cam->transform().SetPosition(at);
  // The aim is 0.6 above the body's position on the world's y axis: for a body at the origin the
  // camera looks at (0, 0.6, 0).
  const glm::vec3 target = body.position() + glm::vec3(0.0f, 0.6f, 0.0f);
  cam->transform().SetRotation(engine::LookRotation(target - at, engine::kUp, cam->transform().rotation()));
  pCam = cam;
}

// Can be called at any time: without a live camera it only clears the handle.
void ShowInventory::DestroyPreviewCamera() {
  if (engine::GameObject* cam = pCam.Get()) gameObject().engine().Destroy(cam);
  pCam = nullptr;
}

// --- Events ---

void ShowInventory::OnUpdateStatusEvent(std::shared_ptr<UpdateStatusEvent> ev) {
  if (!ev) return;
  if (ev->type == "ProductionBlock") {
    // Only the production window follows its queue; another window redrawing production would
    // pop the shop up over it or switch it to another building.
    if (windowType != "production") return;
    // A number of 0 or less leaves the previously chosen item selected.
    if (ev->number > 0) selectedItemTemper = ev->number;
    engine::Log::Info("REDRAW COMPLETE: " + std::to_string(productionId) + " = " + std::to_string(locationId));
    redrawFactoryItems(productionId, locationId);
  } else if (ev->type == "Inventory") {
    // Uses the filter of the last redraw, so a change in the inventory does not switch the player
    // to another tab.
    redrawInventoryItems(CurrentFilterType);
  }
}

// --- Grid ---

void ShowInventory::redrawInventoryItems(int filterType) {
  engine::Engine& engine = gameObject().engine();
  // Remembered for the "Inventory" status event, which redraws without knowing the tab.
  CurrentFilterType = filterType;
  PlayerData& player = Player();
  const gearData gear = player.getPlayerEquipment();
  // The number of cells follows from the equipment, so a change of gear can change the size of the
  // grid at the next redraw.
  const int total = gear.backpackSlotsTotal;

  // If the lookup finds nothing, the grid found earlier stays in use.
  if (engine::GameObject* content = Shown("Scroll View/Viewport/Content")) invetoryContent = content;
  if (engine::GameObject* mover = slotMover.Get()) mover->SetActive(false);

  if (engine::GameObject* tabs = Shown("Filter switches"))
    for (engine::GameObject* tab : WindowLookup::LiveChildren(*tabs)) SelectTab(*tab, filterType, 1158, 1128);

  KeepLootBeforeSweep(engine);  // an open loot window's rows survive the sweep
  engine::GameObject* content = invetoryContent.Get();
  if (content)
    for (engine::GameObject* cell : WindowLookup::LiveChildren(*content)) engine.Destroy(cell);
  inventoryItems.clear();
  // Goes by tag through the whole engine and so reaches icons outside this window as well. That is
  // why the loot rows are put aside before this loop and drawn again at the end.
  for (engine::GameObject* icon : engine.FindGameObjectsWithTag(kItemTag)) {
    inventoryItems.emplace_back(icon);
    engine.Destroy(icon);
  }

  ObjectsGenerator& factory = Factory();
  const auto rows = Progress().GetTableData<Inventory>();
  // Builds one row's icon; a row the icon cannot show (no static item, a count that is no
  // number) is logged and left out, and the rest still draws.
  auto build = [&](const std::shared_ptr<Inventory>& row) -> DragHandler* {
    if (!player.UsableRow(*row)) return nullptr;  // logged
    try {
      engine::GameObject* icon = factory.GenerateItemObject(row->id, nullptr, false, false);
      // The icon is not attached to anything yet; the two callers below put it into a slot or a
      // cell.
      return icon->GetComponent<DragHandler>();
    } catch (const std::exception& e) {
      engine::Log::Warning("Inventory row " + std::to_string(row->id) + " not shown: " + e.what());
      return nullptr;
    }
  };

  SlotItems.clear();
  const auto slots = engine.FindGameObjectsWithTag(kSlotTag);
  for (engine::GameObject* slot : slots) SlotItems.emplace_back(slot);
  for (const auto& row : rows) {
    // Placement 0 is the backpack, which is drawn after the slots.
    if (row->placement == 0) continue;
    for (engine::GameObject* slotObject : slots) {
      const Slot* slot = slotObject->GetComponent<Slot>();
      if (!slot || slot->itemPlacing != row->placement) continue;
      DragHandler* icon = build(row);
      // A row that cannot be shown is not tried in further slots. After a success the loop goes
      // on, so another slot with the same itemPlacing would get its own icon.
      if (!icon) break;
      icon->gameObject().SetParent(slotObject, false);
      icon->transform().SetLocalScale(glm::vec3(1.0f));
      icon->scrollContent = content;
      // Of the worn items only the one in placement 7 can be dragged from here.
      icon->isDraggable = row->placement == 7;
      const int placing = slot->itemPlacing;
      // The selector marks the slot of the weapon in use. It receives the slot's local position,
      // so it has to share the slot's coordinate space to sit on top of it.
      if (placing > 8 && placing == player.currentWeaponSlot)
        if (engine::GameObject* marker = weaponSelector.Get())
          marker->transform().SetLocalPosition(slotObject->transform().localPosition());
    }
  }

  std::vector<std::shared_ptr<Inventory>> backpack;
  for (const auto& row : rows)
    if (row->placement == 0) backpack.push_back(row);
  // Without a grid there is nowhere to put cells: the backpack is not drawn.
  for (int i = 0; content && i < total; ++i) {
    // With 20 slots and 23 backpack rows, 20 icons are drawn; the other three rows have no cell
    // but stay stored.
    engine::GameObject* cell = factory.GenerateSlotObject(0);
    cell->SetParent(content, false);
    cell->transform().SetLocalScale(glm::vec3(1.0f));
    // Cells beyond the last row stay empty under any filter, which leaves room for a split.
    if (i >= static_cast<int>(backpack.size())) continue;
    DragHandler* icon = build(backpack[static_cast<std::size_t>(i)]);
    if (!icon) continue;
    icon->gameObject().SetParent(cell, false);
    icon->transform().SetLocalScale(glm::vec3(1.0f));
    icon->isDraggable = true;
    icon->scrollContent = content;
    if (windowType == "shop") icon->isReadyToSell = true;
    // The continue in Keep moves on to the next cell of the loop, while a break only leaves the
    // switch and so reaches the Destroy below. Any fate other than Keep therefore removes the cell
    // together with its icon.
    switch (GridRules::FateOf(icon->placeType, icon->coloreTypeDigit, filterType)) {
      case GridRules::CellFate::Keep: continue;
      case GridRules::CellFate::Wearable: break;
      case GridRules::CellFate::FilterMismatch: engine::Log::Info("DO DEST 1"); break;
      case GridRules::CellFate::WeaponFilter: engine::Log::Info("DO DEST 2"); break;
    }
    engine.Destroy(cell);
  }
  // Has to follow the sweep and the rebuild, or the loot icons would be destroyed along with the
  // old ones.
  RedrawLootAfterSweep(engine);

  updateInventoryHeader();
}

void ShowInventory::updateInventoryHeader() {
  engine::GameObject* title = Shown("Inventory/Inventory title");
  if (!title) return;
  // Read afresh on each call, because the header is refreshed right after eating, splitting and
  // deleting have changed what is stored.
  const gearData gear = Player().getPlayerEquipment();
  SetLabel(title, TextOf("backpack") + "    <color=#E1B155>" + std::to_string(gear.backpackSlotsUsed) + "</color>/" +
                      std::to_string(gear.backpackSlotsTotal));
}

// --- Stats ---

void ShowInventory::RefreshStats() { showStuffStats(Player().calcStuffStats(0, 0, 0, 0, 0), true, 0); }

void ShowInventory::showStuffStats(const statsData& s, bool isInitial, int fitItemId) {
  // Speed is multiplied by 10 before rounding down, which keeps one decimal place in a whole
  // number: 1.25 becomes 12.5 and shows as 12, where rounding first would leave only 1.
  updateStuffStats(Whole(s.attack), Whole(s.speed * 10), Whole(s.shoot), Whole(s.health), isInitial, fitItemId);
}

// Shows the four values and, unless isInitial is set, an arrow for the change since the previous
// call. The values are remembered even for stats that are not on screen, so the next comparison
// still starts from them.
void ShowInventory::updateStuffStats(int value1, int value2, int value3, int value4, bool isInitial, int fitItemId) {
  // Taken before the overwrite below, or there would be no difference left to show.
  const std::array<int, 4> previous = stuffStats;
  stuffStats = {value1, value2, value3, value4};
  std::shared_ptr<DictTypes::Equipment> fit;
  if (fitItemId > 0) {
    bool known = false;
    fit = Dictionary().GetRowData<DictTypes::Equipment>(fitItemId, known);
    // The pulse test further down relies on fit being null for an item without a static row.
    if (!known) fit = nullptr;
  }
  for (int k = 1; k <= 4; ++k) {
    engine::GameObject* stat = Shown("Status/Stat " + std::to_string(k));
    if (!stat) continue;
    // The arrow is looked up below its stat, so a hidden arrow is found again.
    engine::GameObject* arrow = stat->Find("Arrow");
    // A stat without an arrow is skipped altogether, its number included.
    if (!arrow) continue;
    const int value = stuffStats[static_cast<std::size_t>(k - 1)];
    SetLabel(stat->Find("Text"), std::to_string(value));
    auto* pulse = stat->GetComponent<engine::Animation>();
    // The resting look: no arrow, normal size and no pulse. The values just stored become the base
    // for the next comparison.
    if (isInitial) {
      arrow->SetActive(false);
      stat->transform().SetLocalScale(glm::vec3(1.0f));
      if (pulse) {
        pulse->Stop();
        pulse->SetEnabled(false);
      }
      continue;
    }
    switch (GridRules::ArrowFor(previous[static_cast<std::size_t>(k - 1)], value)) {
      case GridRules::Arrow::Up:
        SetSprite(arrow, "arrow-increase");
        arrow->SetActive(true);
        break;
      case GridRules::Arrow::Down:
        SetSprite(arrow, "arrow-decrease");
        arrow->SetActive(true);
        break;
      case GridRules::Arrow::Hidden: arrow->SetActive(false); break;
    }
    if (!pulse) continue;
    // Arrow and pulse are decided separately, the arrow from the two values and the pulse from the
    // item's influence on this stat, so either can appear without the other.
    if (fit && GridRules::Influences(*fit, k)) {
      pulse->SetEnabled(true);
      pulse->Stop();
      pulse->Play();
    } else {
      pulse->SetEnabled(false);
    }
  }
}

// --- Selection ---

void ShowInventory::itemSelected(int item_id) {
  bool known = false;
  const auto item = Dictionary().GetRowData<DictTypes::Equipment>(item_id, known);
  // An unknown item leaves both the description and the eat button as they were.
  if (!known || !item) {
    engine::Log::Warning("ShowInventory.itemSelected: item " + std::to_string(item_id) + " has no static row");
    return;
  }
  // This only lights the button; itemUnselected and the opening of the window dim it again.
  if (IsEdible(item->colore_type)) Tint(Shown("Inventory/Eat"), On());
  std::string description;
  if (item->description_text_id > 0) {
    bool found = false;
    description =
        Texts().GetText<L10nTypes::Equipment_description>(item->description_text_id, found).value_or("");
  }
  // One fallback covers three cases: no description id, no text found for it, and a text that is
  // empty.
  if (description.empty()) description = kNoDescription;
  SetLabel(Shown("ItemInfo/ItemDesc"), "<color=#FF9A00>" + item->name.value_or("") + "</color>: " + description);
}

// Restores the same hint that doLocalize writes when the window is enabled.
void ShowInventory::itemUnselected() {
  Tint(Shown("Inventory/Eat"), Off());
  SetLabel(Shown("ItemInfo/ItemDesc"), "<color=#FF9A00>" + TextOf("information") + "</color>: " + TextOf("item_desc_info"));
}

// Lights the frames of all slots of one type. A slotType of 0 or less lights none and is the reset
// that eating, splitting and deleting use.
void ShowInventory::highlightSlot(int slotType) {
  engine::Log::Info("highlightSlot: " + std::to_string(slotType));
  SlotItems.clear();
  const auto slots = gameObject().engine().FindGameObjectsWithTag(kSlotTag);
  for (engine::GameObject* slot : slots) {
    SlotItems.emplace_back(slot);
    // Frames are cleared on all slots before any is lit, so the previous type's highlight goes
    // out.
    if (const Slot* s = slot->GetComponent<Slot>()) SetAlpha(s->highlighter.Get(), 0.0f);
  }
  if (slotType <= 0) {
    RefreshStats();
    return;
  }
  for (engine::GameObject* slot : slots) {
    const Slot* s = slot->GetComponent<Slot>();
    if (!s || s->slotType != slotType) continue;
    engine::GameObject* frame = s->highlighter.Get();
    if (!frame) continue;
    SetAlpha(frame, 1.0f);
    // The frame is moved and scaled to its slot on each call, so it fits even if the slot has
    // changed since the last highlight.
    frame->transform().SetPosition(slot->transform().position());
    frame->transform().SetLocalScale(slot->transform().localScale());
    // Being opaque is not enough for a frame that is switched off in the scene.
    frame->SetActive(true);
  }
}

// --- Actions ---

void ShowInventory::eatSelectedItem() {
  // Eating takes one from the stack, credits food or health and saves both in one transaction. If
  // anything throws, the store, the player's numbers and the displayed count all go back to what
  // they were.
  if (DragHandler* icon = IconOf(selectedItem)) {
    if (IsEdible(icon->coloreType) && icon->dictData) {
      engine::GameObject& iconObject = icon->gameObject();
      // The id and the position below are read now because the animation at the end runs when the
      // icon may already be destroyed.
      const int itemId = icon->dictData->id;
      const int colore = icon->coloreType;
      // Cuts the fraction off towards zero, so 12.7 counts as 12.
      const float amount = std::trunc(icon->dictData->influence_common);
      const glm::vec3 at = iconObject.transform().position();
      const float countBefore = icon->countValue;
      PlayerData& player = Player();
      // The transaction does not cover the player object in memory, so its numbers are saved
      // before food or health change.
      const PlayerNumbers before(player);
      bool lastOne = false;
      try {
        DataManager& progress = Progress();
        DataManager::Transaction tx(progress);
        // Type 31 raises food; any other edible type goes to health.
        if (colore == 31) player.changeFood(amount);
        else player.changeHealth(amount);
        // A stack of 3 is stored as 2, while the last piece has its row deleted. An icon without a
        // stored row has nothing to delete and only disappears.
        if (countBefore > 1) {
          icon->setCount(countBefore - 1, true, false);
        } else {
          lastOne = true;
          if (icon->rowData && icon->rowData->id > 0) progress.DeleteRowData<Inventory>(icon->rowData->id);
        }
        RaiseStatus("ConsumeItem");
        tx.Commit();
      } catch (const std::exception& e) {
        before.RestoreTo(player);
        // The transaction has already ended when the handler runs, so only the icon needs
        // correcting; the count is passed without the flag that the stored change above uses.
        if (iconObject.IsAlive()) icon->setCount(countBefore, false, false);
        engine::Log::Error(std::string("Eating failed, nothing changed: ") + e.what());
        highlightSlot(0);
        updateInventoryHeader();
        return;
      }
      // Left until after the commit, because a destroyed icon could not be brought back on
      // failure. The check is needed since handling the status event may already have removed it.
      if (lastOne && iconObject.IsAlive()) gameObject().engine().Destroy(&iconObject);
      if (IWindowRouter* router = FindWindowRouter(gameObject().engine())) router->showConsumeAnimation(itemId, at.x, at.y);
    } else {
      RaiseStatus("ConsumeItem");
    }
  }
  highlightSlot(0);
  updateInventoryHeader();
}

void ShowInventory::splitSelectedItem() {
  DragHandler* icon = IconOf(selectedItem);
  // No icon and a count that cannot be split both end as an empty value, so the test below handles
  // them alike.
  const auto split = icon ? GridRules::SplitStack(icon->countValue) : std::nullopt;
  engine::GameObject* content = invetoryContent.Get();
  if (icon && split && icon->rowData && icon->rowData->id > 0 && content) {
    engine::GameObject* start = icon->startParent.Get();
    engine::GameObject* target = nullptr;
    // Takes the first cell without a live child, apart from the one the icon came from. Cells
    // removed by the filter are not candidates.
    for (engine::GameObject* cell : WindowLookup::LiveChildren(*content))
      if (cell != start && WindowLookup::LiveChildren(*cell).empty()) {
        target = cell;
        break;
      }
    // With no free cell the stack stays whole, and only the highlights and the header are
    // refreshed.
    if (target) SplitInto(*icon, *split, *target, *content);
  }
  highlightSlot(0);
  updateInventoryHeader();
}

// Stores the smaller count and the new row together. If split holds kept 3 and split 2 for a stack
// of 5, the old row goes to 3 and the new one is created with 1 and then set to 2, so the total
// stays 5.
void ShowInventory::SplitInto(DragHandler& icon, const GridRules::Split& split, engine::GameObject& cell,
                              engine::GameObject& content) {
  const float countBefore = icon.countValue;
  const int itemId = icon.rowData->item_id;
  // Declared outside the try so that the handler can remove an icon that was made before a later
  // step failed.
  engine::GameObject* made = nullptr;
  try {
    DataManager::Transaction tx(Progress());
    icon.setCount(split.kept, true, false);
    const int rowId = Factory().GenerateInventoryItem(itemId, 1);
    // The factory reports a refusal through the id; the exception makes sure the lowered count is
    // not committed alone.
    if (rowId <= 0) throw std::runtime_error("the new row was refused");
    made = Factory().GenerateItemObject(rowId, nullptr, false, false);
    made->SetParent(&cell, false);
    made->transform().SetLocalScale(glm::vec3(1.0f));
    DragHandler* part = made->GetComponent<DragHandler>();
    part->isDraggable = true;
    part->scrollContent = &content;
    part->setCount(split.split, true, split.forceBadge);
    tx.Commit();
  } catch (const std::exception& e) {
    if (made) gameObject().engine().Destroy(made);
    // Only the display is put back here, as leaving the try block without a commit has already
    // dropped the stored change.
    if (icon.gameObject().IsAlive()) icon.setCount(countBefore, false, false);
    engine::Log::Error(std::string("Splitting failed, nothing changed: ") + e.what());
  }
}

// Removes the selected stack as a whole, whatever its count.
void ShowInventory::deleteSelectedItem() {
  DragHandler* icon = IconOf(selectedItem);
  // Only a stored row can go, and never a permanent item.
  if (!icon || !icon->dictData || icon->dictData->strength_type == 5 || !icon->rowData || icon->rowData->id <= 0) {
    engine::Log::Info("NO SELECTED ITEM");
    updateInventoryHeader();
    return;
  }
  for (engine::GameObject* slot : gameObject().engine().FindGameObjectsWithTag(kSlotTag))
    if (const Slot* s = slot->GetComponent<Slot>(); s && s->slotType == 0) Tint(slot, On());
  highlightSlot(0);

  engine::GameObject& iconObject = icon->gameObject();
  const int rowId = icon->rowData->id;
  const int placement = icon->rowData->placement;
  // Placements 1 to 9 affect the player's numbers; for the others the row is deleted without a
  // recalculation.
  const bool worn = placement >= 1 && placement <= 9;
  PlayerData& player = Player();
  // Saved before UpdatePlayerData can change the numbers, so that a failed delete can restore
  // them.
  const PlayerNumbers before(player);
  try {
    DataManager::Transaction tx(Progress());
    Progress().DeleteRowData<Inventory>(rowId);
    if (worn) {
      // What a move out of a worn placement runs: stats, then the profile and dressing events.
      player.UpdatePlayerData();
      RaiseStatus("Profile");
    }
    RaiseStatus("ConsumeItem");
    tx.Commit();
  } catch (const std::exception& e) {
    before.RestoreTo(player);
    engine::Log::Error(std::string("Deleting failed, nothing changed: ") + e.what());
    updateInventoryHeader();
    return;
  }
  // Queued only once the delete is committed, so a failure does not trigger a dressing event for
  // an item that is still worn.
  if (worn) player.Invoke("dressingEvent", 0.5f);
  gameObject().engine().Destroy(&iconObject);
  updateInventoryHeader();
}

// --- Texts ---

void ShowInventory::doLocalize() {
  // Pairs of a label's path and its text key. The labels need not all be present: one that is not
  // shown is skipped.
  static const std::pair<const char*, const char*> kTexts[] = {
      {"FoundItemsTitle", "found_items"},
      {"PickAllText", "take_all"},
      {"ProductionSelect/AvailTitle", "available_for_production"},
      {"RequiredItemsTitle", "required"},
      {"CreateText", "fill"},
      {"SocialTextValue", "social_join"},
      {"SubscribeTextValue", "subscribe_text"},
      {"ContinueTextValue", "continue_desc"},
      {"ContinueText/ContinueText", "continue"},
  };
  for (const auto& [path, key] : kTexts)
    if (engine::GameObject* label = Shown(path)) SetLabel(label, TextOf(key));
  // This runs on each enable, so a description left from an earlier selection is replaced by the
  // general hint.
  SetLabel(Shown("ItemInfo/ItemDesc"), "<color=#FF9A00>" + TextOf("information") + "</color>: " + TextOf("item_desc_info"));

  // The title sits under one of two parents; the shop's is tried only when the production one is
  // not shown.
  engine::GameObject* title = Shown("ProductionSelect/ProdTitle");
  if (!title) title = Shown("ShopSelector/ProdTitle");
  if (!title) return;
  const engine::Scene* active = gameObject().engine().scenes().activeScene();
  if (!active) return;
  for (const auto& location : Dictionary().GetTableData<DictTypes::Locations>()) {
    if (location->scene_name.value_or("") != active->name()) continue;
    // The static row is shared: later readers see the translated name too.
    bool found = false;
    auto text = Texts().GetText<L10nTypes::Locations>(location->id, found);
    // Without a translation the row keeps its own text, and that is what the title shows.
    if (found) location->text = std::move(text);
    SetLabel(title, location->text.value_or(""));
  }
}

void ShowInventory::setFinancialState(int valueM, int valueG) {
  SetLabel(Shown("Status/Money Back/Money Value"), GridRules::MoneyText(valueM));
  SetLabel(Shown("Status/Gold Back/Gold Value"), GridRules::MoneyText(valueG));
}

// --- Characters' tasks ---

void ShowInventory::showCharTask(const std::string& charName) {
  engine::Engine& engine = gameObject().engine();
  // The old panel goes first, so at most one is tracked at a time. It is gone even if the new one
  // cannot be made afterwards.
  if (engine::GameObject* old = charTasksEl.Get()) engine.Destroy(old);
  charTasksEl = nullptr;
  if (charTasksPrefab.empty()) {
    engine::Log::Warning("ShowInventory.showCharTask: no charTasksPrefab");
    return;
  }
  engine::GameObject* panel = engine.resources().Instantiate(charTasksPrefab);
  if (!panel) {
    engine::Log::Warning("ShowInventory.showCharTask: template '" + charTasksPrefab + "' holds no object");
    return;
  }
  panel->transform().SetLocalPosition(glm::vec3(0.0f));
  // Before the panel starts, so it opens on this character.
  if (auto* tasks = panel->GetComponentInChildren<ICharTaskPanel>(true)) tasks->SelectTarget(charName);
  else engine::Log::Warning("ShowInventory.showCharTask: the panel has no task controller");
  panel->SetParent(&gameObject(), false);
  panel->transform().SetLocalScale(glm::vec3(1.0f));
  // Set after parenting, because a local position counts from the parent, here the window itself.
  panel->transform().SetLocalPosition(glm::vec3(-651.0f, 0.0f, 0.0f));
  charTasksEl = panel;
}

// --- Lookups ---

engine::GameObject* ShowInventory::Shown(const std::string& path) {
  // Null means that nothing is shown at the path right now, and callers then skip that step.
  engine::GameObject* found = ShownObjects::Find(gameObject().engine(), path);
  // insert reports true only the first time a path is added, so a missing element is logged once
  // and not on each redraw.
  if (!found && missingReported_.insert(path).second)
    engine::Log::Info("ShowInventory on \"" + gameObject().name() + "\": nothing shown at \"" + path +
                      "\"; that step is skipped");
  return found;
}

void ShowInventory::FitBackground() {
  engine::GameObject* background = Shown("BackgroundImage");
  engine::GameObject* windows = gameObject().engine().Find("Windows");
  // Both objects are needed; if either is missing the background keeps its present size.
  if (background && windows) Utils::adjustImageSize(background, windows);
}
