// The level start: the start sequence, the player's placement, the population of the level
// from its manifest, stored routes, waypoint auras and buildings.
#include "level/manager/GameManager.hpp"

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "combat/characters/CharacterManager.hpp"
#include "combat/loot/CollectableResourceHandler.hpp"
#include "combat/player/PlayerManager.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/canvas/Animation.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/Resources.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/view/Outline.hpp"
#include "engine/view/Renderer.hpp"
#include "engine/view/ThirdPersonController.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictBase.hpp"
#include "foundation/data/records/DictCharacters.hpp"
#include "foundation/data/records/DictItems.hpp"
#include "foundation/data/records/DictStory.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/data/records/Metrics.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/SearchCorpseEvent.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/scenes/SceneLoader.hpp"
#include "foundation/utils/JSONRead.hpp"
#include "foundation/utils/SaturatingInt.hpp"
#include "level/manager/ApplicableManifest.hpp"
#include "level/manager/VectorText.hpp"
#include "level/story/IdList.hpp"
#include "level/waypoints/WaypointManager.hpp"

namespace {

// Gives an empty name when no scene is active, so comparisons with a named scene simply fail.
std::string ActiveSceneName(const engine::Engine& engine) {
  const engine::Scene* active = engine.sceneList().activeScene();
  return active ? active->name() : "";
}

// Callers here fill one id and pass 0 for the other, so each event orders a single route. This
// object listens for the same event, which is how manifest and stored routes reach OnRouteEvent.
// Without an events server the order is dropped.
void RaiseRoute(int friendlyRouteID, int enemiesRouteID) {
  EventsServer* bus = Services::EventsServer();
  if (!bus) return;
  auto ev = std::make_shared<RouteEvent>();
  ev->phase = RouteEvent::Phase::Began;
  ev->friendlyRouteID = friendlyRouteID;
  ev->enemiesRouteID = enemiesRouteID;
  bus->Invoke(ev);
}

// The name is taken by value because the routine is suspended across frames and outlives the
// caller's string. The loader is fetched anew on each pass instead of being held over a
// suspension; if it is gone by then, no switch is asked for.
engine::Routine RequestSceneWhenFree(std::string sceneName) {
  // A switch asked for while the loader is still busy (the load that brought this scene) would
  // be dropped: wait until it is free, then ask.
  for (SceneLoader* loader = Services::SceneLoader(); loader && loader->busy(); loader = Services::SceneLoader())
    co_await engine::NextFrame{};
  if (SceneLoader* loader = Services::SceneLoader()) {
    engine::Log::Info("GameManager: switching to the base's scene " + sceneName);
    loader->Load(sceneName);
  }
}

engine::Routine LateStartRoutine(float waitTime) {
  co_await engine::WaitForSeconds{waitTime};
  RaiseRoute(1, 0);
}

// Holds a handle and not a bare pointer, so a wake-up after the component has gone does nothing.
// The wait comes first: the first rebuild happens 9 seconds after the call.
engine::Routine RandomAuraRoutine(engine::Handle<GameManager> self) {
  for (;;) {
    co_await engine::WaitForSeconds{9.0f};
    if (GameManager* gm = self.Get()) gm->UpdateWaypointAuras();
  }
}

}  // namespace

void GameManager::Start() {
  // Each step is guarded: a bad row or a content fault ends that step only, so the scan and the
  // listeners still begin.
  engine::GameObject* self = &gameObject();
  engine::Engine::Guard(self, "GameManager.InstantiatePlayer", [&] { InstantiatePlayer(); });
  // Must come before GetLevelManifest and StartDeferredEvents, since both raise RouteEvent and
  // this object has to be listening by then to spawn their characters.
  engine::Engine::Guard(self, "GameManager.OnRouteEvent", [&] {
    if (EventsServer* bus = Services::EventsServer()) bus->AddListener<RouteEvent>(this, &GameManager::OnRouteEvent);
  });
  engine::Engine::Guard(self, "GameManager.GetLevelManifest", [&] { GetLevelManifest(); });
  engine::Engine::Guard(self, "GameManager.UpdateWaypointAuras", [&] { UpdateWaypointAuras(); });
  engine::Engine::Guard(self, "GameManager.StartDeferredEvents", [&] { StartDeferredEvents(); });
  engine::Engine::Guard(self, "GameManager.CanExamineCorpse", [&] { StartRoutine("CanExamineCorpse", CanExamineCorpse()); });
  engine::Engine::Guard(self, "GameManager.UpdateBuildings", [&] { UpdateBuildings(); });
  // These join last, when the player, the population and the first set of auras have been dealt
  // with. From here on each TargetEvent brings another rebuild of the auras.
  engine::Engine::Guard(self, "GameManager listeners", [&] {
    EventsServer* bus = Services::EventsServer();
    if (!bus) return;
    bus->AddListener<SearchCorpseEvent>(this, &GameManager::OnSearchCorpseEvent);
    bus->AddListener<HeroEvent>(this, &GameManager::OnGameStarted);
    bus->AddListener<TargetEvent>(this, &GameManager::OnTargetEvent);
  });
}

// ---- Player placement ----------------------------------------------------------------------

void GameManager::InstantiatePlayer() {
  engine::GameObject* templ = player.Get();
  if (!templ) return;
  engine::Engine& engine = gameObject().engine();
  engine::GameObject* copy = CopyOf(*templ);
  if (!copy) return;
  playerInstance = copy;
  // The true argument lets the lookup reach inactive children too, so parts that start switched
  // off are still found.
  playerController = copy->GetComponentInChildren<engine::ThirdPersonController>(true);
  playerAnimator = copy->GetComponentInChildren<engine::Animator>(true);
  PlayerManager* manager = copy->GetComponentInChildren<PlayerManager>(true);
  playerManager = manager;
  if (manager) manager->isPlayer = true;
  // Looked up by tag only after the copy exists and is switched on, because tag lookups see active
  // objects. The tagged object need not be the root of the copy, hence two handles: the body scan
  // and KillPlayer use this one.
  playerInstanceMain = engine.FindWithTag("Player");

  Variables* run = Services::Variables();
  // A recorded previous scene means the player walked in from another level and appears at the way
  // back to it. An empty one means a start at the current base.
  if (run && !run->previousScene.empty()) {
    PlaceAtExitBack(run->previousScene);
  } else {
    PlaceAtBase();
  }
  HandPlayerToWallVisibility();
}

void GameManager::PlaceAtBase() {
  DataManager* progress = Services::Metrics();
  DataManager* dictionary = Services::Dictionary();
  if (!progress || !dictionary) return;
  // Zero stands for a base that was never chosen. Base 1 is then written to the store, so later
  // readers find the same value that is used here.
  if (progress->GetVariable("current_base").number == 0) progress->SetVariable("current_base", 1);
  const int base = Utils::SaturatingInt(progress->GetVariable("current_base").number);
  auto zone = dictionary->Find<DictTypes::StartZones>([&](const DictTypes::StartZones& z) { return z.BaseId == base; });
  if (!zone) return;
  const std::string sceneName = zone->Scene_name.value_or("");
  // The base may lie in another scene. Then only the switch is requested and the spawn point is
  // left alone, since it belongs to the scene still to be loaded.
  if (sceneName != ActiveSceneName(gameObject().engine())) {
    // The rest of the start still runs here while the base's scene loads.
    StartRoutine("RequestBaseScene", RequestSceneWhenFree(sceneName));
    return;
  }
  PlaceAtBaseSpawnPoint(base);
}

// ---- Level population ----------------------------------------------------------------------

// The most copies one manifest entry may place per resource point. A count beyond what the
// scene can hold is a content error: clamped once, never looped (or logged) 2^31 times.
constexpr int kMostPerResourcePoint = 100;

// Counts the children of "ResourcePoints", treats none as one, and multiplies by 100: 12 points
// allow 1200 copies, an empty or missing parent 100. The count is capped at INT_MAX / 100 before
// the multiplication, so the product cannot overflow an int.
int GameManager::SpawnLimit() {
  engine::GameObject* points = gameObject().engine().Find("ResourcePoints");
  const std::size_t n = points ? points->childCount() : 0;
  // Without points the first copy fails (logged) and the entry stops there.
  return static_cast<int>(std::min<std::size_t>(std::max<std::size_t>(n, 1), INT_MAX / kMostPerResourcePoint)) *
         kMostPerResourcePoint;
}

namespace {
// Only the upper end is cut: with a limit of 1200, a count of 5000 becomes 1200 with one warning.
// Zero and negative counts pass unchanged, and the callers' loops then run no times.
int ClampedCount(int count, int limit, int rowId, const char* what, const nlohmann::ordered_json& entry) {
  if (count <= limit) return count;
  engine::Log::Warning("GameManager: manifest row " + std::to_string(rowId) + " asks for " + std::to_string(count) +
                       " of the " + what + " entry " + Utils::JSONRead::Excerpt(entry) + ", more than the scene holds; " +
                       std::to_string(limit) + " placed");
  return limit;
}
}  // namespace

void GameManager::GetLevelManifest() {
  // Taken once for the whole manifest, as the number of resource points does not depend on the
  // row.
  const int limit = SpawnLimit();
  for (const auto& row : ActiveSceneManifestRows()) {
    // Items: [[item id, count], ...].
    const auto itemsDoc = Utils::JSONRead::Parse(row->OnLevelItems);
    // A text that does not parse to a list places nothing, and the row's animals and routes are
    // still handled.
    if (itemsDoc.is_array())
      for (const auto& pair : itemsDoc) {
        // A malformed entry costs only itself. In [[5, 2], [7]] two copies of item 5 are tried,
        // then [7] is logged and skipped.
        if (!pair.is_array() || pair.size() < 2) {
          engine::Log::Warning("GameManager: manifest row " + std::to_string(row->id) + " has an item entry " +
                               Utils::JSONRead::Excerpt(pair) + " that is no [item, count]; skipped");
          continue;
        }
        const int itemID = Utils::JSONRead::ToInt(pair[0]);
        const int count = ClampedCount(Utils::JSONRead::ToInt(pair[1]), limit, row->id, "item", pair);
        // A copy that cannot be placed (logged) fails the same way for the rest of the entry.
        for (int i = 0; i < count; ++i)
          if (!GenerateCollectableItem(itemID)) break;
      }
    // Animals: [[type id, count], ...] or [[type id, count, patrol circle], ...].
    const auto animalsDoc = Utils::JSONRead::Parse(row->OnLevelAnimals);
    if (animalsDoc.is_array())
      for (const auto& entry : animalsDoc) {
        if (!entry.is_array() || entry.size() < 2) {
          engine::Log::Warning("GameManager: manifest row " + std::to_string(row->id) + " has an animal entry " +
                               Utils::JSONRead::Excerpt(entry) + " that is no [type, count]; skipped");
          continue;
        }
        const int typeID = Utils::JSONRead::ToInt(entry[0]);
        const int count = ClampedCount(Utils::JSONRead::ToInt(entry[1]), limit, row->id, "animal", entry);
        // The patrol circle is optional, and "0" means none. It is handed on as text, so a third
        // element that is no string is turned into its JSON text first.
        std::string circle = "0";
        if (entry.size() >= 3) circle = entry[2].is_string() ? entry[2].get<std::string>() : Utils::JSONRead::Excerpt(entry[2]);
        for (int i = 0; i < count; ++i)
          if (!GenerateAnimalOnLevel(typeID, circle)) break;
      }
    // Routes are ordered one event per id, friendly ones first, after the row's items and animals
    // have been placed.
    for (int id : IdList::Parse(row->FriendlyRoutes)) RaiseRoute(id, 0);
    for (int id : IdList::Parse(row->EnemiesRoutes)) RaiseRoute(0, id);
  }
}

bool GameManager::RandomResourcePoint(glm::vec3& point) {
  engine::Engine& engine = gameObject().engine();
  engine::GameObject* points = engine.Find("ResourcePoints");
  if (!points || points->childCount() == 0) {
    engine::Log::Warning(points ? "GameManager: \"ResourcePoints\" has no children; nothing placed"
                                : "GameManager: no \"ResourcePoints\" in the scene; nothing placed");
    return false;
  }
  engine::Random& random = engine.random();
  // The upper bound of the whole-number Range is exclusive, so childCount fits as it stands; the
  // check above has already ruled out an empty range.
  engine::GameObject* child = points->GetChild(static_cast<std::size_t>(random.Range(0, static_cast<int>(points->childCount()))));
  glm::vec3 size(0.0f);
  // The renderer's bounds give the area to scatter over. Without a renderer the size stays zero
  // and the point is exactly the child's position.
  if (const auto* renderer = child->GetComponent<engine::Renderer>()) size = renderer->bounds().size();
  // Half the size to either side of the child's position: a size of 4 by 2 gives x from -2 to 2
  // and z from -1 to 1. The height stays that of the child.
  const float x = random.Range(-size.x / 2.0f, size.x / 2.0f);
  const float z = random.Range(-size.z / 2.0f, size.z / 2.0f);
  point = child->transform().position() + glm::vec3(x, 0.0f, z);
  return true;
}

// Compares names among the direct children and takes the first living match; deeper descendants
// are not searched. A null result makes the generators return false, which ends the manifest entry
// after one warning instead of repeating it for each copy.
engine::GameObject* GameManager::ModelUnder(const engine::Handle<engine::GameObject>& list, const std::string& name,
                                            const char* what) const {
  engine::GameObject* parent = list.Get();
  if (parent)
    for (std::size_t i = 0; i < parent->childCount(); ++i)
      if (parent->GetChild(i)->IsAlive() && parent->GetChild(i)->name() == name) return parent->GetChild(i);
  engine::Log::Warning(std::string("GameManager: no ") + what + " model named '" + name + "'; skipped");
  return nullptr;
}

// Point and model are settled before anything is copied, so a failure at either leaves no
// half-made object in the scene. False tells GetLevelManifest to give up the rest of the entry.
bool GameManager::GenerateCollectableItem(int itemID) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return false;
  glm::vec3 point;
  if (!RandomResourcePoint(point)) return false;
  auto item = dictionary->GetRowData<DictTypes::Equipment>(itemID);
  engine::GameObject* model = ModelUnder(resourcesList, item->pic.value_or(""), "resource");
  if (!model) return false;
  engine::Engine& engine = gameObject().engine();
  // The upper bound is exclusive, so this yields whole degrees from 0 to 360.
  const int degrees = engine.random().Range(0, 361);
  engine::GameObject* copy = CopyOf(*model);
  if (!copy) return false;
  copy->transform().SetPosition(point);
  // The turn is multiplied from the left, which spins the copy about the world's vertical axis and
  // keeps whatever tilt the model already has.
  copy->transform().SetRotation(glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0, 1, 0)) *
                                copy->transform().rotation());
  auto* handler = copy->AddComponent<CollectableResourceHandler>();
  handler->itemID = itemID;
  // The tag is what makes the item searchable: the body scan collects objects by it and reads the
  // handler added above for their modifiers.
  copy->SetTag("DeadEnemyWithLoot");
  // Starts unlit; the body scan switches the outline on once the player is within reach.
  if (auto* outline = copy->GetComponent<engine::Outline>()) outline->SetHighlighted(false);
  engine::Log::Info("GameManager: collectable " + std::to_string(itemID) + " at " + VectorText(point));
  return true;
}

bool GameManager::GenerateAnimalOnLevel(int itemID, std::string patrolCircle) {
  DataManager* dictionary = Services::Dictionary();
  if (!dictionary) return false;
  auto type = dictionary->GetRowData<DictTypes::EnemiesTypes>(itemID);
  // A type can list several models. The list is checked for being empty before the random pick,
  // which needs at least one index to choose from.
  const std::vector<int> models = IdList::Parse(type->character_id);
  if (models.empty()) {
    engine::Log::Warning("GameManager: animal type " + std::to_string(itemID) + " lists no model; skipped");
    return false;
  }
  glm::vec3 point;
  if (!RandomResourcePoint(point)) return false;
  engine::Engine& engine = gameObject().engine();
  // Drawn anew for each copy, so an entry asking for three animals of one type can show different
  // models.
  const int characterId = models[static_cast<std::size_t>(engine.random().Range(0, static_cast<int>(models.size())))];
  auto character = dictionary->GetRowData<DictTypes::Characters>(characterId);
  engine::GameObject* model = ModelUnder(charactersList, character->pic.value_or(""), "character");
  if (!model) return false;
  engine::GameObject* copy = CopyOf(*model);
  if (!copy) return false;
  copy->transform().SetPosition(point);
  // The identity rotation (glm takes w first) drops the model's own orientation, whereas
  // collectables keep theirs and are turned.
  copy->transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (auto* clip = copy->GetComponentInChildren<engine::Animation>(true)) {
    clip->SetSpeed("Arm_cock|Walk_fast", 2.3f);
    clip->Play("Arm_cock|Walk_fast");
  }
  auto* manager = copy->GetComponent<CharacterManager>();
  if (!manager) {
    engine::Log::Warning("GameManager: animal model '" + model->name() + "' has no CharacterManager");
    return false;
  }
  manager->patrolCircle = std::move(patrolCircle);
  // The type id stays on the character, tying it to its EnemiesTypes row, while the model came
  // from a separate Characters row.
  manager->enemyTypeID = itemID;
  const std::vector<int> loot = IdList::Parse(type->loot_drop);
  // Only the first id of the list is used: a loot_drop of [12, 15] adds one piece of item 12. The
  // row is built in memory and handed to the character alone; nothing here writes it to the
  // progress store. An empty list adds nothing.
  if (!loot.empty()) {
    auto row = std::make_shared<MetricsTypes::Inventory>();
    row->id = 0;
    row->item_id = loot.front();
    row->placement = 0;
    row->count = "1";
    manager->lootDrop->push_back(row);
  }
  engine::Log::Info("GameManager: animal of type " + std::to_string(itemID) + " at " + VectorText(point));
  return true;
}

// ---- Stored routes, auras, buildings --------------------------------------------------------

void GameManager::StartDeferredEvents() {
  DataManager* progress = Services::Metrics();
  if (!progress) return;
  const auto enemies = progress->GetVariable("enemys_routes_id").text;
  if (enemies && !enemies->empty())
    for (int id : IdList::Parse(enemies)) RaiseRoute(0, id);
  const auto friendly = progress->GetVariable("friendly_routes_id").text;
  if (friendly && !friendly->empty())
    for (int id : IdList::Parse(friendly)) RaiseRoute(id, 0);
}

// Templates usually sit inactive in the scene and their copies start the same way, so the copy is
// switched on here. Callers must handle null, which is passed through when no copy was made.
engine::GameObject* GameManager::CopyOf(engine::GameObject& original) {
  engine::GameObject* copy = gameObject().engine().Instantiate(original);
  if (copy && !copy->activeSelf()) copy->SetActive(true);
  return copy;
}

// Records the waypoint's number in `marked`, so later passes of the same rebuild do not put a
// second aura there. This matters for zones, which are found by zonePointID while the later passes
// know waypoints by number. The aura is kept as a handle for the next rebuild to destroy.
void GameManager::PlaceAura(engine::GameObject& prefab, engine::GameObject& waypoint, std::set<int>& marked) {
  auto* manager = waypoint.GetComponent<WaypointManager>();
  if (manager) marked.insert(manager->waypointID);
  engine::GameObject* aura = CopyOf(prefab);
  if (!aura) return;
  aura->transform().SetPosition(waypoint.transform().position());
  waypointAuras.emplace_back(aura);
  engine::Log::Info("GameManager: aura on " + waypoint.name());
}

// Rebuilds the auras from scratch in three passes: zones, open targets, then level events bound to
// those targets. It does more than draw: it also removes the blockers of opened zones and turns
// routes of friends hostile, so each call can change the level. Repeated calls are expected, from
// Start, from target events and from the timed routine.
void GameManager::UpdateWaypointAuras() {
  engine::Engine& engine = gameObject().engine();
  // The old auras go before the stores are asked for, so without stores the level ends up with
  // none. An aura destroyed elsewhere gives a null handle and is passed over.
  for (auto& aura : waypointAuras)
    if (engine::GameObject* go = aura.Get()) engine.Destroy(go);
  waypointAuras.clear();
  std::set<int> marked;
  DataManager* dictionary = Services::Dictionary();
  DataManager* progress = Services::Metrics();
  if (!dictionary || !progress) return;
  const auto targets = progress->GetTableData<MetricsTypes::Targets>();

  // Zones of the applicable rows.
  for (const auto& row : ActiveSceneManifestRows()) {
    for (int z : IdList::Parse(row->OnLevelZones)) {
      auto zone = dictionary->GetRowData<DictTypes::OnLevelZone>(z);
      // A zone of type 3 opens as soon as any one of its targets is completed. With target_id [4,
      // 7] and only 7 done, its collider object is destroyed and the zone gets no aura.
      if (zone->zone_type == 3) {
        bool removed = false;
        for (const auto& target : targets)
          for (int id : IdList::Parse(zone->target_id))
            if (id == target->target_dict_id && target->completed == 1) {
              // An empty name skips the lookup. On later rebuilds the blocker is normally gone,
              // Find returns null and the zone still counts as opened.
              const std::string blockerName = zone->collider_id.value_or("");
              if (engine::GameObject* blocker = blockerName.empty() ? nullptr : engine.Find(blockerName))
                engine.Destroy(blocker);
              removed = true;
            }
        if (removed) continue;
      }
      // Zones of these two types get no aura in this pass.
      if (zone->zone_type == 31 || zone->zone_type == 32) continue;
      engine::GameObject* found = nullptr;
      // The search does not stop at a match, so when several waypoints carry the zone's number the
      // last one in the engine's order wins.
      for (engine::GameObject* wp : engine.FindGameObjectsWithTag("Waypoint"))
        if (auto* m = wp->GetComponent<WaypointManager>(); m && m->zonePointID == z) found = wp;
      if (found && zonePointAuraPrefab) PlaceAura(*zonePointAuraPrefab, *found, marked);
    }
  }

  // Open targets and the level events bound to them.
  const std::string sceneName = ActiveSceneName(engine);
  // Read once ahead of the loop, because the events are gone through again for each open target.
  const auto events = dictionary->GetTableData<DictTypes::OnLevelEvents>();
  for (const auto& target : targets) {
    if (target->completed != 0) continue;
    auto dict = dictionary->GetRowData<DictTypes::Targets>(target->target_dict_id);
    const int kind = dict->target_type;
    // Only these target kinds place an aura at their finish zone, and only when the target lies in
    // the active scene. A waypoint already marked by a zone or by an earlier target is left alone.
    if ((kind == 1 || kind == 11 || kind == 12) && dict->location_name.value_or("") == sceneName &&
        !marked.count(dict->finish_zone)) {
      // Waypoints are found by object name here: a finish_zone of 7 looks for "Waypoint7".
      engine::GameObject* wp = engine.Find("Waypoint" + std::to_string(dict->finish_zone));
      if (wp && waypointAuraPrefab) {
        // Marked by the number searched for, since PlaceAura adds a number only when the waypoint
        // has a WaypointManager, and takes it from there.
        marked.insert(dict->finish_zone);
        PlaceAura(*waypointAuraPrefab, *wp, marked);
      }
    }
    for (const auto& event : events) {
      // A missing targets_id is read as "0", which binds the event to no target.
      if (event->location_name.value_or("") != sceneName || event->targets_id.value_or("0") == "0") continue;
      for (int id : IdList::Parse(event->targets_id)) {
        if (id != target->target_dict_id) continue;
        if (event->event_type == 2) {
          for (int route : IdList::Parse(event->FriendlyRoutes))
            for (engine::GameObject* c : engine.FindGameObjectsWithTag("Character"))
              if (auto* m = c->GetComponent<CharacterManager>(); m && m->routeID == route) {
                // Tag and side change together. Under the new tag the body scan treats the
                // character as a hostile instead of a friend to revive, and the next rebuild's
                // lookup of "Character" no longer returns it, so the switch happens once.
                c->SetTag("Enemy");
                m->playerSide = 2;
              }
        } else if ((event->event_type == 31 || event->event_type == 33) && !marked.count(event->waypoint_id)) {
          // Shares `marked` with the passes above, so an event on a waypoint that already has an
          // aura adds none.
          engine::GameObject* wp = engine.Find("Waypoint" + std::to_string(event->waypoint_id));
          if (wp && waypointAuraPrefab) {
            marked.insert(event->waypoint_id);
            PlaceAura(*waypointAuraPrefab, *wp, marked);
          }
        }
      }
    }
  }
}

// The event's content does not matter: whatever changed about a target, the auras are worked out
// again from the stores.
void GameManager::OnTargetEvent(std::shared_ptr<TargetEvent> ev) {
  (void)ev;
  UpdateWaypointAuras();
}

// Each building has two objects in the scene, one intact and one ruined, and the stored state
// decides which is shown. Rows of other scenes are skipped.
void GameManager::UpdateBuildings() {
  DataManager* dictionary = Services::Dictionary();
  DataManager* progress = Services::Metrics();
  if (!dictionary || !progress) return;
  const std::string sceneName = ActiveSceneName(gameObject().engine());
  for (const auto& stored : progress->GetTableData<MetricsTypes::Buildings>()) {
    auto building = dictionary->GetRowData<DictTypes::Buildings>(stored->id);
    if (building->scene_name.value_or("") != sceneName) continue;
    engine::GameObject* built = FindObjectEvenIfHidden(building->prefab_is_build.value_or(""));
    engine::GameObject* ruined = FindObjectEvenIfHidden(building->prefab_is_crashed.value_or(""));
    const bool standing = stored->is_built == 1;
    // The two get opposite states, so at most one shows. Only a stored 1 counts as built, and
    // either object may be missing without affecting the other.
    if (ruined) ruined->SetActive(!standing);
    if (built) built->SetActive(standing);
    engine::Log::Info("GameManager: building " + std::to_string(stored->id) + " " + building->name.value_or("") +
                      (standing ? " built" : " ruined"));
  }
}

// Tag lookups see active objects only, so a hidden building is reached through its parent's child
// list. The parent tagged "Buildings" must therefore be active itself; of several children with
// the name, the first living one is returned.
engine::GameObject* GameManager::FindObjectEvenIfHidden(const std::string& name) const {
  engine::GameObject* buildings = gameObject().engine().FindWithTag("Buildings");
  if (!buildings) return nullptr;
  for (std::size_t i = 0; i < buildings->childCount(); ++i) {
    engine::GameObject* child = buildings->GetChild(i);
    if (child->IsAlive() && child->name() == name) return child;
  }
  return nullptr;
}

// Reacts to the Ready status alone. The flag is set and not cleared here, so further hero events
// leave it as it is.
void GameManager::OnGameStarted(std::shared_ptr<HeroEvent> ev) {
  if (!ev || ev->status != HeroEvent::Status::Ready) return;
  isGameStarted = true;
  engine::Log::Info("GameManager: Ready");
}

// ---- Members content may bind ----------------------------------------------------------------

void GameManager::KillPlayer() {
  // Needs the PlayerManager on the tagged object itself, as children are not searched. Only the
  // health is set; what follows from zero is up to the manager.
  engine::GameObject* body = playerInstanceMain.Get();
  if (auto* manager = body ? body->GetComponent<PlayerManager>() : nullptr) manager->hp = 0.0f;
}

void GameManager::LateStart(float waitTime) { StartRoutine("LateStart", LateStartRoutine(waitTime)); }

void GameManager::GenerateRandomAura() {
  StartRoutine("GenerateRandomAura", RandomAuraRoutine(engine::Handle<GameManager>(this)));
}

void GameManager::CheckAndInstantiatePlayerDeadBody() {
  // The same restore as the survivor's own.
  if (PlayerManager* manager = playerManager.Get()) manager->CheckAndInstantiatePlayerDeadBody();
}
