/*
 * Builds icons from inventory rows, adds item rows to the progress store and rewrites the pin data
 * of waypoints. An icon's row, static record and count are gathered first, then a template is
 * copied and its DragHandler filled from them. AddInventoryItem checks its input, writes inside a
 * transaction and raises its events after the commit. Start subscribes to TargetEvent, so each
 * such event rebuilds the pins, from targets first and buildings second.
 */
#include "player/cells/ObjectsGenerator.hpp"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/canvas/Image.hpp"
#include "engine/canvas/TextMesh.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/L10n.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/UpdateOdinEvent.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "player/cells/DragHandler.hpp"
#include "player/cells/IWaypointLookup.hpp"
#include "player/cells/Slot.hpp"
#include "player/inventory/BackpackRow.hpp"
#include "player/inventory/InventoryCount.hpp"
#include "player/inventory/Placement.hpp"
#include "player/inventory/RowUpdate.hpp"
#include "player/pins/PinDataStore.hpp"
#include "player/state/GlobalServices.hpp"
#include "player/state/PlayerData.hpp"

using namespace GlobalServices;
using MetricsTypes::Inventory;

namespace {

// The highest id of the random draw. Range leaves out its upper bound, so the call passes this
// plus one.
constexpr int kRandomItemLast = 79;

struct Frame {
  const char* cell;
  const char* glow;
  const char* badge;
};
// Frame sprites by colour class; none: the template keeps its own.
const Frame* FrameOf(int coloreType) {
  static const Frame red{"slot-red", "glow-red", "qty-red"};
  static const Frame green{"slot-green", "glow-green", "qty-green"};
  static const Frame orange{"slot-orange", "glow-orange", "qty-orange"};
  static const Frame blue{"slot-blue", "glow-blue", "qty-blue"};
  switch (coloreType) {
    case 1: return &red;
    case 2: return &green;
    case 31:
    case 32: return &orange;
    case 4: return &blue;
    default: return nullptr;
  }
}

// A missing object or one without an Image is passed over, since a template may lack any of these
// parts.
void SetSprite(engine::GameObject* go, const std::string& sprite) {
  if (!go) return;
  if (auto* image = go->GetComponent<engine::Image>()) image->sprite = sprite;
}

// A template copy at the origin, unrotated, at scale 1, as a root of the active scene.
engine::GameObject* Copy(engine::Engine& engine, const std::string& path) {
  engine::GameObject* go = engine.resources().Instantiate(path);
  if (!go) throw std::runtime_error("Template '" + path + "' holds no object");
  auto& t = go->transform();
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
  return go;
}

// The target kinds whose finish_zone is matched against a waypoint; targets of other kinds get no
// pin here.
bool IsPinnedKind(int targetType) { return targetType == 11 || targetType == 12 || targetType == 33; }

}  // namespace

void ObjectsGenerator::Start() {
  Bus().AddListener<TargetEvent>(this, &ObjectsGenerator::OnTargetChanged);
}

// A positive id takes the row from the store, and id 0 with itemParams uses the caller's own row
// object, so changes made through the icon reach the caller's row too. Anything else, a negative
// id included, gets a blank row with count "0".
engine::GameObject* ObjectsGenerator::GenerateItemObject(int itemId, std::shared_ptr<Inventory> itemParams,
                                                         bool isPickup, bool isRecipe) {
  engine::Log::Info("CALLED GenerateItemObject ID: " + std::to_string(itemId));
  std::shared_ptr<Inventory> row;
  if (itemId > 0) row = Progress().GetRowData<Inventory>(itemId);
  else if (itemId == 0 && itemParams) row = std::move(itemParams);
  else {
    row = std::make_shared<Inventory>();
    row->count = "0";
  }

  // Everything that can fail on bad data runs before the copy, so a refusal leaves no icon.
  std::shared_ptr<DictTypes::Equipment> dict;
  // Money gets a fresh record of its own, so naming it touches no shared static row.
  if (row->item_id <= 0) {
    dict = std::make_shared<DictTypes::Equipment>();
    dict->name = "Money";
  } else {
    dict = Dictionary().GetRowData<DictTypes::Equipment>(row->item_id);
    // The static row is shared: every later reader sees the translated name.
    dict->name = Texts().GetText<L10nTypes::Equipment>(row->item_id);
  }
  // A money row carries its amount in placement, not in count: a placement of 25 gives an icon
  // showing 25.
  const float count = row->item_id > 0 ? InventoryCount::Parse(row->count) : static_cast<float>(row->placement);

  // Item 0 takes the money template even when isPickup is set; the flag decides only between the
  // other two.
  const std::string& path = row->item_id == 0 ? itemMoneyPickupPrefab : isPickup ? itemPickupPrefab : itemPrefab;
  engine::GameObject* icon = Copy(gameObject().engine(), path);
  DragHandler* found = icon->GetComponent<DragHandler>();
  if (!found) {
    // The copy already stands in the scene, so it is destroyed before the throw or it would stay
    // there with no owner.
    gameObject().engine().Destroy(icon);
    throw std::runtime_error("Template '" + path + "' has no DragHandler");
  }
  DragHandler& handler = *found;
  handler.scrollContent = nullptr;
  handler.rowData = row;
  handler.dictData = dict;
  if (row->item_id > 0) {
    handler.placeType = dict->place_type;
    handler.coloreType = dict->colore_type;
  }
  handler.itemID = itemId;
  // Copied before the colour-3 choice below overwrites coloreType.
  handler.coloreTypeDigit = handler.coloreType;

  const std::string pic = handler.dictData->pic.value_or("");
  if (!pic.empty()) SetSprite(handler.itemImage.Get(), "Equipment/" + pic);
  if (auto* name = handler.itemName.Get())
    if (auto* label = name->GetComponent<engine::TextMesh>()) label->text = handler.dictData->name.value_or("");

  // Colour 3 is food or medicine, drawn anew for each icon; the filters still see 3.
  if (handler.coloreType == 3) {
    // Range gives 1, 2 or 3, so an icon becomes food (31) one time in three and medicine (32)
    // otherwise.
    handler.coloreType = gameObject().engine().random().Range(1, 4) == 1 ? 31 : 32;
    handler.placeType = 0;
  }

  if (!isPickup)
    if (const Frame* frame = FrameOf(handler.coloreType)) {
      // Recipe icons use a second cell sprite, so class 1 gives "slot-red 2" instead of
      // "slot-red". Glow and badge stay the same.
      SetSprite(icon, isRecipe ? std::string(frame->cell) + " 2" : frame->cell);
      SetSprite(handler.itemGlow.Get(), frame->glow);
      SetSprite(handler.countBlock.Get(), frame->badge);
    }

  // writeData is false because making an icon must not store anything. A row with a negative item
  // id gets no count at all.
  if (row->item_id >= 0) handler.setCount(count, false, false);
  return icon;
}

// The cell comes back without a parent, so placing it is up to the caller. As with icons, a
// template without the needed component is destroyed before the throw.
engine::GameObject* ObjectsGenerator::GenerateSlotObject(int slotType) {
  engine::GameObject* cell = Copy(gameObject().engine(), slotPrefab);
  Slot* slot = cell->GetComponent<Slot>();
  if (!slot) {
    gameObject().engine().Destroy(cell);
    throw std::runtime_error("Template '" + slotPrefab + "' has no Slot");
  }
  slot->slotType = slotType;
  return cell;
}

namespace {
// Refusals log and write nothing; the caller gets row id 0.
int Refused(const std::string& why) {
  engine::Log::Warning(why + "; nothing added");
  return 0;
}
// The answer comes through the flag; the returned row is ignored.
bool HasStaticRow(int itemId) {
  bool known = false;
  Dictionary().GetRowData<DictTypes::Equipment>(itemId, known);
  return known;
}
}  // namespace

int ObjectsGenerator::GenerateInventoryItem(int itemType, float countValue) {
  // Written as a negated comparison so that NaN, which compares false with everything, is refused
  // too; isfinite then catches infinity.
  if (!(countValue > 0) || !std::isfinite(countValue))
    return Refused("GenerateInventoryItem: count " + InventoryCount::Format(countValue) + " is not above 0");
  // Drawn before the static row check, so a random id without a static row is refused like a given
  // one.
  if (itemType == 0) itemType = gameObject().engine().random().Range(1, kRandomItemLast + 1);
  if (!HasStaticRow(itemType))
    return Refused("GenerateInventoryItem: item " + std::to_string(itemType) + " has no static row");
  return InsertBackpackRow(Progress(), itemType, countValue);
}

int ObjectsGenerator::AddInventoryItem(int item_id, const std::string& item_count, bool ignoreExist) {
  // A count that does not read as a number fails before anything is written.
  const float amount = InventoryCount::Parse(std::string_view(item_count));
  // The negated form refuses NaN along with 0 and negative amounts.
  if (!(amount > 0))
    return Refused("AddInventoryItem: count '" + item_count + "' of item " + std::to_string(item_id) +
                   " is not above 0");
  if (!HasStaticRow(item_id)) return Refused("AddInventoryItem: item " + std::to_string(item_id) + " has no static row");
  DataManager& progress = Progress();
  int rowId = 0;
  {
    // Covers both the search and the write. The refusal and the throw below leave the block
    // without Commit, so nothing of this call is kept.
    DataManager::Transaction tx(progress);
    std::shared_ptr<Inventory> last;
    // The player state may be absent; then the item id alone decides which row is taken.
    PlayerData* player = Services::Peek(&Global::PlayerData);
    if (!ignoreExist)  // never onto a row the player state skipped
      last = progress.FindLast<Inventory>(
          [&](const Inventory& row) { return row.item_id == item_id && (!player || player->UsableRow(row)); });
    if (last) {
      // Counts are stored as text, so they are added as numbers and formatted again: a row of "3"
      // and an item_count of "2" give 5.
      const float sum = InventoryCount::Parse(last->count) + amount;
      // A sum past the float range would be stored as "inf", which no later read accepts.
      if (!std::isfinite(sum))
        return Refused("AddInventoryItem: " + item_count + " more of item " + std::to_string(item_id) +
                       " overflows the count of row " + std::to_string(last->id));
      const std::string merged = InventoryCount::Format(sum);
      // False means the row found is not in the store. Throwing here keeps the item from being
      // reported as received when it was not written.
      if (!UpdateInventoryRow(progress, last, [&](Inventory& r) { r.count = merged; }))
        throw std::runtime_error("Inventory row " + std::to_string(last->id) + " is not stored; item " +
                                 std::to_string(item_id) + " not added");
      rowId = last->id;
    } else {
      auto row = std::make_shared<Inventory>();
      row->item_id = item_id;
      // A new row keeps the caller's text as it came, while a merge stores the formatted sum.
      row->count = item_count;
      row->placement = Placement::Backpack;
      progress.AddRowData(row);
      // Read after the insert, because a new row has no id of its own before it is stored.
      rowId = row->id;
    }
    tx.Commit();
  }
  // Raised after the commit so that listeners reading the store find the new count. The event's
  // value is the item id, not the row id that the method returns.
  auto got = std::make_shared<HeroEvent>();
  got->status = HeroEvent::Status::GetItem;
  got->value = item_id;
  Raise(std::move(got));
  RaiseStatus("ConsumeItem");
  return rowId;
}

// Rebuilds from nothing: old pins are cleared, reached buildings collected, open targets written,
// then buildings written over them. Only pin data is set here; the event at the end announces the
// change.
void ObjectsGenerator::updateTargetPins() {
  const int mainStep = Utils::SaturatingInt(Progress().GetVariable("main_scenario_id").number);

  std::vector<engine::GameObject*> waypoints = gameObject().engine().FindGameObjectsWithTag("Waypoint");
  // Every waypoint is cleared first, so a place whose target has since been completed does not
  // keep its old pin.
  for (auto* go : waypoints)
    if (auto* store = go->GetComponent<PinDataStore>()) {
      if (auto* pin = store->pin.Get()) gameObject().engine().Destroy(pin);
      store->pin = nullptr;
      store->pinType = "";
    }
  // Reuses the waypoint's store or adds one. A second call for the same waypoint overwrites the
  // first, so the last matching target wins.
  auto pinAt = [&](engine::GameObject& go, const std::string& icon, int targetType) {
    auto* store = go.GetComponent<PinDataStore>();
    if (!store) store = go.AddComponent<PinDataStore>();
    store->pinType = icon;
    store->targetType = targetType;
  };

  // Buildings the story has reached, in any scene: waypoint -> (building, icon).
  std::map<int, std::pair<int, std::string>> buildings;
  for (const auto& b : Dictionary().GetTableData<DictTypes::Buildings>()) {
    // A building counts from its own step on: at step 40 one with a minimum of 40 is kept and one
    // with 41 is skipped. Waypoint ids of 0 or less mean no place on the map.
    if (b->min_main_scenario > mainStep || b->waypoint_id <= 0) continue;
    // try_emplace leaves an existing entry alone, so the warning can still name the earlier
    // building before it is replaced.
    auto [it, fresh] = buildings.try_emplace(b->waypoint_id, b->id, b->icon.value_or(""));
    if (!fresh) {
      engine::Log::Warning("Buildings " + std::to_string(it->second.first) + " and " + std::to_string(b->id) +
                           " share waypoint " + std::to_string(b->waypoint_id) + "; the later one is pinned");
      it->second = {b->id, b->icon.value_or("")};
    }
  }

  const engine::Scene* active = gameObject().engine().scenes().activeScene();
  // Without an active scene the name is empty, which then matches targets that have no location
  // name.
  const std::string sceneName = active ? active->name() : "";
  for (const auto& target : Progress().GetTableData<MetricsTypes::Targets>()) {
    if (target->completed != 0) continue;
    bool known = false;
    auto dict = Dictionary().GetRowData<DictTypes::Targets>(target->target_dict_id, known);
    if (!known) {  // one bad row must not blank every other pin
      engine::Log::Warning("Target " + std::to_string(target->id) + " names no static target " +
                           std::to_string(target->target_dict_id) + "; not pinned");
      continue;
    }
    // Only targets located in the active scene are pinned, because the waypoints gathered above
    // belong to the objects now loaded.
    if (!IsPinnedKind(dict->target_type) || dict->location_name.value_or("") != sceneName) continue;
    if (dict->target_type == 33) {
      if (!target->sender) {
        engine::Log::Warning("Target " + std::to_string(target->id) + " has no sender; not pinned");
        continue;
      }
      dict->target_icon = target->sender;  // shared static row: later readers see the sender
    }
    // Read after the sender has been put in, so a kind 33 target is pinned with its sender as the
    // icon.
    const std::string icon = dict->target_icon.value_or("");
    if (icon.empty() || dict->finish_zone == 0) continue;
    // The loop does not stop at a match, so each waypoint with the same key gets the pin.
    for (auto* go : waypoints) {
      auto* wp = go->GetComponent<IWaypointLookup>();
      if (!wp) continue;
      // The same number can mean two things: a finish_zone of 7 is zone point 7 for kind 33 but
      // waypoint 7 for kinds 11 and 12.
      const int key = dict->target_type == 33 ? wp->ZonePointId() : wp->WaypointId();
      if (key == dict->finish_zone) pinAt(*go, icon, dict->target_type);
    }
  }

  // After the targets, so a building wins on a shared waypoint.
  if (!buildings.empty())
    for (auto* go : waypoints) {
      auto* wp = go->GetComponent<IWaypointLookup>();
      if (!wp || wp->WaypointId() <= 0) continue;
      if (auto it = buildings.find(wp->WaypointId()); it != buildings.end())
        pinAt(*go, it->second.second, PinDataStore::kBuilding);
    }

  // Raised last, when all pin data is in place, and also when nothing was pinned, so that removed
  // pins are noticed as well.
  auto redraw = std::make_shared<UpdateOdinEvent>();
  redraw->update = true;
  Raise(std::move(redraw));
}

// The event's content is not used; any target change leads to a full rebuild.
void ObjectsGenerator::OnTargetChanged(std::shared_ptr<TargetEvent>) { updateTargetPins(); }
