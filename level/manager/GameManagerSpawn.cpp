// Route orders and the generation of route characters: each route event runs one spawn
// routine that makes a character per entry of the route's type list.
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "combat/characters/CharacterManager.hpp"
#include "combat/characters/PinnedObjectsScan.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Settings.hpp"
#include "foundation/utils/JSONRead.hpp"
#include "level/manager/GameManager.hpp"
#include "level/story/IdList.hpp"
#include "level/manager/LootRoll.hpp"
#include "level/manager/RouteOrder.hpp"
#include "level/manager/SpawnHitPoints.hpp"
#include "player/state/PlayerData.hpp"

namespace {

// A random element of the list, 0 (none) for an element 0 or an empty list (which draws nothing).
int PickOne(const std::optional<std::string>& column, engine::Random& random) {
  const std::vector<int> ids = IdList::Parse(column);
  if (ids.empty()) return 0;
  // Each position is equally likely, so a 0 in the list acts as a chance of nothing: the list 3,
  // 0, 5 gives none one time in three.
  return ids[static_cast<std::size_t>(random.Range(0, static_cast<int>(ids.size())))];
}

// The waypoint's heading only (rotation about the vertical axis).
glm::quat Heading(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // A forward vector pointing almost straight up or down has no usable heading, so no rotation is
  // applied.
  if (std::abs(forward.x) < 1e-6f && std::abs(forward.z) < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // The angle is measured from +Z toward +X: a forward of (1, 0, 0) gives a quarter turn about the
  // vertical axis.
  return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// Turns a route id into a spawn order and starts a routine for it. Any phase but Ended spawns.
// When both ids are set the friendly route wins, and with neither the event is ignored.
void GameManager::OnRouteEvent(std::shared_ptr<RouteEvent> ev) {
  if (!ev || ev->phase == RouteEvent::Phase::Ended) return;
  try {
    DataManager* dictionary = Services::Dictionary();
    if (!dictionary) return;
    BaseEventData order;
    if (ev->friendlyRouteID != 0) {
      order = RouteOrder::FromFriendly(*dictionary->GetRowData<DictTypes::FriendlyRoutes>(ev->friendlyRouteID));
    } else if (ev->enemiesRouteID != 0) {
      order = RouteOrder::FromEnemies(*dictionary->GetRowData<DictTypes::EnemiesRoutes>(ev->enemiesRouteID),
                                      ev->permanentPatrolZoneID);
    } else {
      return;
    }
    StartRoutine("GetEventFromBase", GetEventFromBase(std::move(order)));
  } catch (const std::exception& e) {
    // A bad route ends its own spawn only; the raiser and the other listeners go on.
    engine::Log::Error(std::string("GameManager: route not spawned: ") + e.what());
  }
}

// The row is taken by value because the routine lives on across its waits, long after the event
// handler that started it has returned.
engine::Routine GameManager::GetEventFromBase(BaseEventData row) {
  if (!RouteOrder::Spawns(row)) co_return;
  const std::vector<int> types = IdList::Parse(row.characterType);
  for (int i = 0; i < static_cast<int>(types.size()); ++i) {
    // In float: a delay from the data times the position must not overflow an int.
    if (row.delay >= 1) co_await engine::WaitForSeconds{static_cast<float>(i + 1) * static_cast<float>(row.delay)};
    if (!SpawnCharacter(row, types[static_cast<std::size_t>(i)], i)) co_return;
  }
}

// Makes and sets up one character. The result tells the routine whether to go on: true also covers
// a character that was skipped, false ends the rest of the route. The work runs without a pause,
// so the shared members weaponType, weaponRateOfFire and itemsDrop can't be mixed up between two
// routes.
bool GameManager::SpawnCharacter(const BaseEventData& row, int typeID, int index) {
  engine::Engine& engine = gameObject().engine();
  engine::Handle<engine::GameObject> made;
  try {
    DataManager* dictionary = Services::Dictionary();
    if (!dictionary) return false;
    engine::Random& random = engine.random();
    auto type = dictionary->GetRowData<DictTypes::EnemiesTypes>(typeID);

    CharData data;
    data.hp = type->hp;
    data.speed = static_cast<float>(type->speed);
    data.attack = type->attack;
    data.spawnPoint = row.startZone;
    // The draws in their order: hat, armour, weapon, backpack, mask, model.
    data.hat = PickOne(type->hat_id, random);
    data.armor = PickOne(type->body_armor_id, random);
    // These members outlive the call and are read again further down and in GenerateItemType.
    // Without the reset an unarmed character would take over the weapon values of the one made
    // before it.
    weaponType = 0;
    weaponRateOfFire = 0.0f;
    if (const int weapon = PickOne(type->weapons_id, random)) {
      auto item = dictionary->GetRowData<DictTypes::Equipment>(weapon);
      data.rightHandWeapon = weapon;
      weaponType = item->gun_type;
      weaponRateOfFire = item->rate_of_fire;
    }
    data.backpack = PickOne(type->pack_id, random);
    data.mask = PickOne(type->mask_id, random);
    const int model = PickOne(type->character_id, random);
    if (model == 0) {
      engine::Log::Warning("GameManager: type " + std::to_string(typeID) + " of route " + std::to_string(row.routeID) +
                           " lists no model; skipped");
      return true;
    }
    data.characterModel = dictionary->GetRowData<DictTypes::Characters>(model)->pic.value_or("");

    // GenerateCharacter returns null for a missing waypoint and for a missing model alike. Testing
    // the waypoint first separates the two: no waypoint stops the route, no model skips one
    // character.
    if (!engine.Find("Waypoint" + std::to_string(data.spawnPoint))) return false;  // the rest of the route too
    engine::GameObject* character = GenerateCharacter(data);
    if (!character) return true;  // its model is missing: logged, the others go on
    // From here on the handler at the end can destroy the character if a later step throws.
    made = character;
    auto* manager = character->GetComponent<CharacterManager>();
    if (!manager) {
      engine::Log::Warning("GameManager: model '" + data.characterModel + "' has no CharacterManager; skipped");
      engine.Destroy(character);
      return true;
    }

    // The order depends on the character's position in the type list as well as on the route.
    const EventData order = RouteOrder::ForCharacter(row, index);
    // The bus's signal has gone by for a character made after it; no player counts as a dead one.
    engine::GameObject* body = playerInstanceMain.Get();
    auto* survivor = body ? body->GetComponent<PlayerManager>() : nullptr;
    if (isGameStarted && survivor && survivor->isActive) {
      auto ready = std::make_shared<HeroEvent>();
      ready->status = HeroEvent::Status::Ready;
      manager->OnGameStarted(ready);
    }
    // Types 2 and 4 both patrol, but only 2 is given a finishing waypoint; type 1 goes for the
    // player. Any other value leaves these fields as the model has them.
    if (row.attackType == 2 || row.attackType == 4) {
      manager->isPatrolling = true;
      if (row.attackType == 2) manager->patrolWaypoint = row.finish_zone;
      // The text "0" stands for an empty setting here, as it does for the animation below, and
      // leaves the character's own value in place.
      if (row.patrolCircle != "0") manager->patrolCircle = row.patrolCircle;
    } else if (row.attackType == 1) {
      manager->attackPlayer = true;
    }

    // Loot and money. Pool ids that name no item are left out before the draws.
    std::vector<int> pool;
    for (int id : IdList::Parse(type->loot_drop)) {
      bool known = false;
      dictionary->GetRowData<DictTypes::Equipment>(id, known);
      // This lookup reports a missing row through the flag, so one bad id costs one pool entry and
      // not the whole character.
      if (known)
        pool.push_back(id);
      else
        engine::Log::Warning("GameManager: loot item " + std::to_string(id) + " of type " + std::to_string(typeID) +
                             " names no item; left out");
    }
    itemsDrop = LootRoll::ItemCount(random, LootRoll::Shares{items3, items2, items1});
    LootRoll::Shuffle(pool, random);
    // A fixed count replaces the rolled one. The roll is still made, so the number of random draws
    // before this point doesn't depend on the setting.
    if (type->loot_drop_count != 0) itemsDrop = type->loot_drop_count;
    manager->moneyDrop = LootRoll::Money(random, type->max_money);
    // Rows makes its own money draw, separate from moneyDrop above, so the two amounts can differ.
    for (auto& lootRow : LootRoll::Rows(pool, itemsDrop, type->max_money, random)) manager->lootDrop->push_back(lootRow);

    manager->weaponType = weaponType;
    // A rate of 0, which is also the value for no weapon, keeps the delay the model came with.
    if (weaponRateOfFire != 0.0f) manager->pistolFireDelay = weaponRateOfFire;

    // Current and full hit points start equal at the type's value; the branches below change them
    // by side.
    manager->dictHP = manager->hp = static_cast<float>(type->hp);
    if (row.playerSide == 2) {
      const Settings* settings = Services::Settings();
      PlayerData* playerData = Services::Get(&Global::PlayerData, "PlayerData");
      // Without settings the multiplier is 0.1, and without player data the level is 1, so a
      // hostile character can still be made.
      const float multiplier = settings ? settings->enemyHPMultplier : 0.1f;
      const int level = playerData ? playerData->getPlayerLevel() : 1;
      manager->dictHP = manager->hp = HostileHitPoints(type->hp, multiplier, level);
    }
    manager->permanentPatrolZoneID = row.permanentPatrolZoneID;
    manager->xp = type->add_xp;
    if (row.animation != "0") manager->baseAnimation = row.animation;

    manager->characterID = 0;
    // The default for each side but 1. ExamineBody accepts only objects with this tag, so a side 1
    // character can't be searched by tapping it.
    character->SetTag("Enemy");
    if (row.playerSide == 1) {
      manager->characterID = type->id;
      character->SetTag("Character");
      manager->visibility *= 2.0f;
      DataManager& progress = Services::Require(&Global::Metrics, "Metrics");
      bool remembered = false;
      auto kept = progress.GetRowData<MetricsTypes::CharactersPermanentHP>(type->id, remembered);
      // Hit points of side 1 characters carry over between spawns by type id. Only hp is restored,
      // while dictHP stays at the type's full value: a type with 100 and a record of 40 starts at
      // 40 of 100.
      if (remembered) {
        manager->hp = static_cast<float>(kept->hp);
      } else {
        auto fresh = std::make_shared<MetricsTypes::CharactersPermanentHP>();
        fresh->id = type->id;
        fresh->hp = type->hp;
        // The first spawn of a type stores its full hit points, so that the next one finds a
        // record.
        progress.AddRowData(fresh);
      }
    }
    manager->playerSide = row.playerSide;
    manager->enemyTypeID = type->id;

    manager->SetEvent(order);
    manager->SetWeaponAnimation();
    // Comes after the tag and side are set, so the rescan meets the finished character.
    RefreshPins();
    engine::Log::Info("GameManager: route " + std::to_string(row.routeID) + " made " + character->name() + " (type " +
                      std::to_string(typeID) + ", hp " + Utils::JSONRead::ShortText(manager->hp) + ", tag " +
                      character->tag() + ")");
    return true;
  } catch (const std::exception& e) {
    // A missing row or a failed write ends this route's spawn; nothing half-made stays.
    if (engine::GameObject* go = made.Get()) engine.Destroy(go);
    engine::Log::Error("GameManager: route " + std::to_string(row.routeID) + " stopped at type " +
                       std::to_string(typeID) + ": " + e.what());
    return false;
  }
}

// Copies the named model to the waypoint, upright and with the waypoint's heading, then dresses
// it. Returns null when the waypoint, the model or the copy is missing. A 0 among the item ids
// means that slot stays as the model has it.
engine::GameObject* GameManager::GenerateCharacter(const CharData& charData) {
  engine::Engine& engine = gameObject().engine();
  engine::GameObject* waypoint = engine.Find("Waypoint" + std::to_string(charData.spawnPoint));
  if (!waypoint) return nullptr;
  engine::GameObject* model = ModelUnder(charactersList, charData.characterModel, "character");
  if (!model) return nullptr;
  engine::GameObject* copy = CopyOf(*model);
  if (!copy) return nullptr;
  copy->transform().SetPosition(waypoint->transform().position());
  copy->transform().SetRotation(Heading(waypoint->transform().rotation()));
  if (auto* manager = copy->GetComponent<CharacterManager>()) {
    // The base values must be in place before any item is added, because GenerateItemType
    // multiplies them: an attack of 20 with an influence of 1.5 becomes 30.
    manager->attackDamage = static_cast<float>(charData.attack);
    manager->characterAttackSpeed = charData.speed;
  }
  if (charData.hat) GenerateItemType(*copy, "Hat", charData.hat);
  if (charData.armor) GenerateItemType(*copy, "Armor", charData.armor);
  if (charData.mask) GenerateItemType(*copy, "Mask", charData.mask);
  if (charData.backpack) GenerateItemType(*copy, "Backpack", charData.backpack);
  // The weapon goes last because each item shown overwrites activeWeapon; in another order a hat
  // or backpack would end up there.
  if (charData.rightHandWeapon) GenerateItemType(*copy, "RightHand", charData.rightHandWeapon);
  return copy;
}

// The slot is the child with the given tag, and beneath it the pieces are told apart by name. The
// one named like the item's pic is switched on; with no such slot or piece the character stays
// unchanged and gets no bonus.
void GameManager::GenerateItemType(engine::GameObject& character, const std::string& tag, int itemID) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return;
  auto item = dictionary->GetRowData<DictTypes::Equipment>(itemID);
  FindObjectWithTag(character, tag);
  engine::GameObject* slot = dummy.Get();
  if (!slot) return;
  const std::string pic = item->pic.value_or("");
  for (std::size_t i = 0; i < slot->childCount(); ++i) {
    engine::GameObject* piece = slot->GetChild(i);
    if (!piece->IsAlive() || piece->name() != pic) continue;
    piece->SetActive(true);
    if (auto* manager = character.GetComponent<CharacterManager>()) {
      // The character's weapon type decides the factor for each item, not just the weapon: above 2
      // the shooting influence counts, otherwise the attack influence. SpawnCharacter must
      // therefore set weaponType before generating.
      manager->attackDamage *= weaponType > 2 ? item->influence_shoot : item->influence_attack;
      manager->characterAttackSpeed *= item->influence_speed;
      manager->activeWeapon = piece;
    }
    return;
  }
}

void GameManager::FindObjectWithTag(engine::GameObject& obj, const std::string& tag) {
  // The search hands its result over in this member. Clearing it first makes a tag that isn't
  // found read as null and not as the slot of an earlier search.
  dummy = nullptr;
  GetChildObject(obj, tag);
}

void GameManager::GetChildObject(engine::GameObject& parent, const std::string& tag) {
  for (std::size_t i = 0; i < parent.childCount(); ++i) {
    engine::GameObject* child = parent.GetChild(i);
    // A destroyed child can still be listed under its parent, so it is skipped together with what
    // lies beneath it.
    if (!child->IsAlive()) continue;
    if (child->CompareTag(tag)) {
      dummy = child;
      return;
    }
    if (child->childCount() > 0) GetChildObject(*child, tag);
  }
}

void GameManager::RefreshPins() { RescanPinnedObjects(gameObject().engine()); }
