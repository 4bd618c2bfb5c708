/*
 * Runs two kinds of gate around a raid, whose state and totals live in the shared Variables.
 * Contact with a raid gate tests energy and food and turns its collider into a trigger; leaving
 * that trigger can then start the raid. A base gate is a trigger from Awake on, and leaving it
 * ends a running raid: the totals go out in a HeroEvent and are zeroed, then the scene's hostiles
 * are replaced through the manifest's routes. Either kind first stores its base as current_base
 * when the static data knows it.
 */
#include "level/world/BaseGateHandler.hpp"

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Collision.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/data/records/DictWorld.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/HeroEvent.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/UpdateStatusEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/global/Variables.hpp"
#include "foundation/utils/JSONListInt.hpp"
#include "foundation/utils/UNIXTime.hpp"
#include "level/manager/ApplicableManifest.hpp"
#include "level/world/RaidLength.hpp"
#include "player/state/PlayerData.hpp"

namespace {

void RaiseStatus(const char* type) {
  EventsServer* bus = Services::EventsServer();
  if (!bus) return;
  auto ev = std::make_shared<UpdateStatusEvent>();
  ev->type = type;
  bus->Invoke(ev);
}

// The survivor's energy and food; none without the player state (logged), which lets no raid start.
struct Vitals {
  int energy = 0;
  float food = 0.0f;
};
Vitals ReadVitals() {
  PlayerData* player = Services::Get(&Global::PlayerData, "PlayerData");
  return player ? Vitals{player->energy, player->food} : Vitals{};
}

// Whether the static data knows the base (a StartZones row with that BaseId).
bool KnownBase(int baseID) {
  DataManager* dictionary = Services::Dictionary();
  return dictionary &&
         dictionary->Find<DictTypes::StartZones>([&](const DictTypes::StartZones& z) { return z.BaseId == baseID; });
}

}  // namespace

void BaseGateHandler::Awake() {
  if (gateType != GateType::Base) return;
  // A trigger lets the player walk through and makes the exit arrive in OnTriggerExit.
  if (auto* gate = gameObject().GetComponent<engine::Collider>()) gate->isTrigger = true;
  for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
    engine::GameObject* child = gameObject().GetChild(i);
    if (child->name() == "GatewayEffect" || child->name() == "GatewayEffect2") child->SetActive(false);
  }
}

void BaseGateHandler::OnCollisionEnter(const engine::Collision& collision) {
  if (gateType != GateType::Raid) return;
  engine::GameObject* other = collision.gameObject();
  if (!other || !other->CompareTag("Player")) return;
  ::Variables* run = Services::Variables();
  if (!run) return;
  const Vitals vitals = ReadVitals();
  // During a raid the gate opens whatever the energy and food. Otherwise both are needed: energy 5
  // with food 0 raises just the food message, and 0 of each raises both.
  if (!run->playerOnRaid && (vitals.energy <= 0 || vitals.food <= 0.0f)) {
    if (vitals.energy <= 0) RaiseStatus("notEnoughEnergyForRaid");
    if (vitals.food <= 0.0f) RaiseStatus("notEnoughFoodForRaid");
    return;
  }
  // Open for the rest of the scene, whatever energy and food do later.
  if (auto* gate = gameObject().GetComponent<engine::Collider>()) gate->isTrigger = true;
}

void BaseGateHandler::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  ::Variables* run = Services::Variables();
  if (!run) return;
  // A base the static data lacks would leave a later restart nowhere to go: keep the stored one.
  if (!KnownBase(baseID))
    engine::Log::Error("Gate '" + gameObject().name() + "': base " + std::to_string(baseID) +
                       " has no StartZones row; current_base is not changed");
  else if (DataManager* progress = Services::Metrics())
    progress->SetVariable("current_base", baseID);
  if (gateType == GateType::Raid) {
    // Read again, since energy or food may have run out between the contact that opened the gate
    // and this exit. A raid already running is not started anew, so its start time is kept.
    const Vitals vitals = ReadVitals();
    if (!run->playerOnRaid && vitals.energy > 0 && vitals.food > 0.0f) StartRaid();
    return;  // a raid gate never ends a raid
  }
  // Tested so that leaving a base gate outside a raid sends no report and respawns nobody;
  // playerOnBase is raised either way.
  if (run->playerOnRaid) EndRaid();
  run->playerOnRaid = false;
  RaiseStatus("playerOnBase");
}

// Called after OnTriggerExit has found Variables present, which the plain dereference here and in
// EndRaid relies on.
void BaseGateHandler::StartRaid() {
  ::Variables& run = *Services::Variables();
  // Time and flag are set before the status goes out, so a listener reacting to it finds the raid
  // already running.
  run.raidStartTime = Utils::UNIXTime::Now();
  run.playerOnRaid = true;
  RaiseStatus("playerOnRaid");
}

void BaseGateHandler::EndRaid() {
  ::Variables& run = *Services::Variables();
  // The totals are copied and sent before they are zeroed; the other order would report an empty
  // raid. Without an event bus the report is dropped, but the totals are still cleared for the
  // next raid.
  auto ev = std::make_shared<HeroEvent>();
  ev->status = HeroEvent::Status::RaidEnded;
  ev->money = run.raidMoney;
  ev->exp = run.raidExp;
  ev->wastedHP = run.raidWastedHP;
  ev->killedEnemies = run.raidKilledEnemies;
  ev->raidTime = RaidLength::SecondsSince(run.raidStartTime);
  if (EventsServer* bus = Services::EventsServer()) bus->Invoke(ev);
  run.raidMoney = 0;
  run.raidExp = 0;
  run.raidWastedHP = 0;
  run.raidKilledEnemies = 0;
  RegenerateEnemies();
}

void BaseGateHandler::RegenerateEnemies() {
  engine::Engine& engine = gameObject().engine();
  // Clears awake and sleeping enemies; bodies under another tag are left lying.
  for (const char* tag : {"Enemy", "SleepingEnemy"})
    for (engine::GameObject* hostile : engine.FindGameObjectsWithTag(tag)) engine.Destroy(hostile);
  EventsServer* bus = Services::EventsServer();
  if (!bus) return;
  for (const auto& row : ActiveSceneManifestRows())
    for (int route : Utils::JSONList::Int(row->EnemiesRoutes)) {
      // An id of 0 or below names no route to spawn.
      if (route <= 0) continue;
      auto ev = std::make_shared<RouteEvent>();
      ev->phase = RouteEvent::Phase::Began;
      ev->enemiesRouteID = route;
      // Caught per route, so one that fails is logged and the rest still spawn.
      try {
        bus->Invoke(ev);
      } catch (const std::exception& e) {
        engine::Log::Error("Enemy route " + std::to_string(route) + " of manifest row " + std::to_string(row->id) +
                           " did not spawn: " + e.what());
      }
    }
}
