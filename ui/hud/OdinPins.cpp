/*
 * Keeps the minimap's pins in step with the scene. A scan, UpdatePinnedObjects, refills four
 * handle lists from tags and pin stores and calls placePin for the entries that qualify;
 * PlaceListedPins walks the same lists again without gathering them anew, and drops most kinds of
 * stale entry. placePin has MakePin create a missing pin and moves an existing one, so the call
 * that finds no pin settles its picture. The pin's handle lives in the object's PinDataStore,
 * which is how the lists can share an object without giving it two pins.
 */
#include <algorithm>
#include <exception>
#include <optional>

#include "combat/characters/CharacterManager.hpp"
#include "engine/canvas/Image.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/global/Services.hpp"
#include "player/pins/PinDataStore.hpp"
#include "ui/hud/Odin.hpp"
#include "ui/hud/PinPlacement.hpp"

namespace {

constexpr const char* kPinTemplate = "PinObject";
constexpr const char* kPinParent = "Enemy Dots";
constexpr const char* kPinFolder = "targets";

// The pin picture of a living character: its Characters picture for a chest or a character
// without a kind, else its kind's icon. None, logged, when that row is missing: one bad row
// costs one pin, not the scan.
std::optional<std::string> PinNameOf(const CharacterManager& character) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return std::nullopt;
  const int id = character.enemyTypeID;
  bool known = false;
  std::optional<std::string> name;
  const char* table = "Characters";
  // The same id keys both tables: a chest with id 5 reads Characters row 5, an enemy with id 5
  // reads EnemiesTypes row 5.
  if (character.isChest || id < 1) {
    // A row without a picture gives an empty name, not none, so placePin is still called for it.
    if (auto row = dictionary->GetRowData<DictTypes::Characters>(id, known); known) name = row->pic.value_or("");
  } else {
    table = "EnemiesTypes";
    if (auto row = dictionary->GetRowData<DictTypes::EnemiesTypes>(id, known); known) name = row->icon.value_or("");
  }
  if (!known)
    engine::Log::Info(std::string("PINS: no ") + table + " row " + std::to_string(id) + " for \"" +
                      character.gameObject().name() + "\", no pin");
  return name;
}

}  // namespace

void Odin::UpdatePinnedObjects() {
  engine::Engine& e = gameObject().engine();
  pinParentSearched_ = false;  // each scan looks for "Enemy Dots" and "PinObject" again, once
  pinTemplateMissing_ = false;

  EnemyItems.clear();
  for (engine::GameObject* go : e.FindGameObjectsWithTag("Enemy")) {
    // Listed even when inactive: PlaceListedPins tests isActive again, so a character that turns
    // active later gets its pin without a new scan.
    EnemyItems.emplace_back(go);
    auto* character = go->GetComponent<CharacterManager>();
    if (character && character->isActive) {
      if (auto name = PinNameOf(*character)) placePin(go, *name, kPinFolder);
    } else if (auto* store = go->GetComponent<PinDataStore>()) {
      if (engine::GameObject* pin = store->pin.Get()) e.Destroy(pin);  // a dead character loses its pin
    }
  }

  PinnedItems.clear();
  for (engine::GameObject* go : e.FindGameObjectsWithTag("Pinned")) {
    PinnedItems.emplace_back(go);
    placePin(go, "pin4", kPinFolder);
  }

  LootItems.clear();
  // An object met by tag above comes up again here when its store has a pinType. If the earlier
  // call made its pin, this one only places it.
  for (PinDataStore* store : e.FindObjectsOfType<PinDataStore>()) {
    LootItems.emplace_back(store);
    if (!store->pinType.empty()) placePin(&store->gameObject(), store->pinType, kPinFolder);
  }

  WaypointItems.clear();
  for (engine::GameObject* go : e.FindGameObjectsWithTag("Waypoint")) {
    WaypointItems.emplace_back(go);
    // A waypoint without a pinType is listed all the same, and PlaceListedPins takes it up once
    // the type is filled in.
    if (auto* store = go->GetComponent<PinDataStore>(); store && !store->pinType.empty())
      placePin(go, store->pinType, kPinFolder);
  }
}

// The event only triggers the scan; its content is not read, so null will do.
void Odin::UpdatePinnedObjectsListener(std::shared_ptr<UpdateOdinEvent> ev) {
  (void)ev;
  UpdatePinnedObjects();
}

// Places pins from the lists of the last scan. Destroyed waypoints are skipped but stay listed
// until the next scan clears the list; the other three lists are pruned here.
void Odin::PlaceListedPins() {
  for (const auto& entry : WaypointItems)
    if (engine::GameObject* go = entry.Get())
      if (auto* store = go->GetComponent<PinDataStore>(); store && !store->pinType.empty())
        placePin(go, store->pinType, kPinFolder);

  bool dropped = false;
  for (const auto& entry : PinnedItems) {
    // The name counts only while the object has no pin: one the scan made with "pin4" keeps that
    // picture.
    if (engine::GameObject* go = entry.Get()) placePin(go, "Pinned", kPinFolder);
    else dropped = true;
  }
  // Erasing waits until the loop is over, since it would invalidate the loop's iterators; the flag
  // saves the second pass when nothing was lost.
  if (dropped) std::erase_if(PinnedItems, [](const auto& entry) { return !entry.Get(); });

  const auto placeable = [](const engine::Handle<PinDataStore>& entry) {
    const PinDataStore* store = entry.Get();  // a live store has a live object
    return store && !store->pinType.empty();
  };
  dropped = false;
  for (const auto& entry : LootItems) {
    if (placeable(entry)) placePin(&entry->gameObject(), entry->pinType, kPinFolder);
    else dropped = true;
  }
  // A store whose pinType was emptied leaves the list too, and comes back only with the next scan.
  if (dropped) std::erase_if(LootItems, [&](const auto& entry) { return !placeable(entry); });

  dropped = false;
  for (const auto& entry : EnemyItems) {
    engine::GameObject* go = entry.Get();
    const auto* character = go ? go->GetComponent<CharacterManager>() : nullptr;
    if (character && character->isActive) placePin(go, "Enemy", kPinFolder);
    else dropped = true;
  }
  // Inactive characters stay listed; only the destroyed go.
  if (dropped) std::erase_if(EnemyItems, [](const auto& entry) { return !entry.Get(); });
}

// Needs a PinDataStore on the object and a player controller, else it does nothing. TagFolder and
// TagName are used only to make the pin, joined as in "targets/pin4".
void Odin::placePin(engine::GameObject* EnemyObject, const std::string& TagName, const std::string& TagFolder) {
  auto* store = EnemyObject ? EnemyObject->GetComponent<PinDataStore>() : nullptr;
  const engine::ThirdPersonController* player = cc.Get();
  if (!store || !player) return;
  engine::GameObject* pin = store->pin.Get();
  if (!pin) {
    MakePin(*store, TagFolder + "/" + TagName);
    return;  // placed from the next call on
  }
  const engine::GameObject* arrow = playerArrow.Get();
  if (!arrow) return;  // nothing to draw around

  const glm::vec3 at = EnemyObject->transform().position();
  const glm::vec3 me = player->transform().position();
  // The map's vertical axis is world z: an object at x 10, z -4 and a player at x 4, z -2 give the
  // offset (6, -2). The pin's own active flag carries its visibility from one call to the next.
  const PinPlacement::Placed placed = PinPlacement::Place({at.x - me.x, at.z - me.z}, minimapDistance,
                                                          PinPlacement::IsEdgeKept(store->targetType), pin->activeSelf());
  if (placed.shown != pin->activeSelf()) pin->SetActive(placed.shown);
  pin->transform().SetPosition(
      PinPlacement::WorldPosition(arrow->transform().position(), placed.drawn, minimapScale, guiScaleValue));
}

// Returns the cached parent, or looks for it at most once between two scans. If the parent is
// destroyed after that search, this gives null until UpdatePinnedObjects resets the flag.
engine::GameObject* Odin::PinParent() {
  if (engine::GameObject* parent = pinParent_.Get()) return parent;
  if (pinParentSearched_) return nullptr;
  pinParentSearched_ = true;
  pinParent_ = gameObject().engine().Find(kPinParent);
  if (!pinParent_.Get()) engine::Log::Info("PINS: no \"Enemy Dots\" in the scene, no pins are made");
  return pinParent_.Get();
}

// Stores the pin only at the end, so each early return leaves the store without one and a later
// placePin tries again.
void Odin::MakePin(PinDataStore& store, const std::string& sprite) {
  // A missing template is tried once a scan, not for every pin of every frame.
  if (pinTemplateMissing_) return;
  engine::GameObject* parent = PinParent();
  if (!parent) return;
  engine::Engine& e = gameObject().engine();
  engine::GameObject* pin = nullptr;
  try {
    pin = e.resources().Instantiate(kPinTemplate, parent);
  } catch (const std::exception& error) {
    // The scan does not reset the logged flag, so the message is written once while the attempt is
    // repeated scan after scan.
    if (!pinTemplateMissingLogged_) engine::Log::Info(std::string("PINS: no pin made: ") + error.what());
    pinTemplateMissingLogged_ = pinTemplateMissing_ = true;
    return;
  }
  if (!pin) return;
  pin->transform().SetLocalScale(glm::vec3(1.0f));
  // The engine knows no sprite sizes: the natural size is the template's rectangle. A missing
  // picture keeps the template's.
  if (auto* image = pin->GetComponentInChildren<engine::Image>(true)) {
    if (e.resources().Exists(sprite)) {
      image->sprite = sprite;
    } else if (std::find(missingPinSprites_.begin(), missingPinSprites_.end(), sprite) == missingPinSprites_.end()) {
      // Remembered by name, so a picture that many pins lack is logged once.
      missingPinSprites_.push_back(sprite);
      engine::Log::Info("PINS: no sprite \"" + sprite + "\", the pin keeps its template's picture");
    }
  }
  store.pin = pin;
}
