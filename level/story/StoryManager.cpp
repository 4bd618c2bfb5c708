/*
 * Runs the two scenario tracks and the life of target rows from events on the bus. A hero,
 * waypoint or popup event leads to a step switch or to a target check; a switch stores the step,
 * adds its target and announces popup and routes, and a completed target can switch again. The
 * running steps live in two progress variables where 0 means no step. Because events are delivered
 * at once, such chains nest inside the call that started them, so values needed after a raise are
 * often read beforehand, and stores come before the events that depend on them.
 */
#include "level/story/StoryManager.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "foundation/data/DataManager.hpp"
#include "foundation/events/EventsServer.hpp"
#include "foundation/events/RouteEvent.hpp"
#include "foundation/events/TargetEvent.hpp"
#include "foundation/global/Services.hpp"
#include "foundation/utils/SaturatingInt.hpp"

namespace {

DataManager& Dictionary() { return Services::Require(&Global::Dictionary, "Dictionary"); }
DataManager& Progress() { return Services::Require(&Global::Metrics, "Metrics"); }
EventsServer& Bus() { return Services::Require(&Global::EventsServer, "EventsServer"); }

template <class T>
void Raise(std::shared_ptr<T> ev) {
  Bus().Invoke(ev);
}

constexpr const char* kMainTrack = "main_scenario_id";
constexpr const char* kExtraTrack = "extra_scenario_id";

}  // namespace

void StoryManager::Start() {
  EventsServer& bus = Bus();
  bus.AddListener<HeroEvent>(this, &StoryManager::OnHeroEvent);
  bus.AddListener<WaypointEvent>(this, &StoryManager::OnWaypointEvent);
  bus.AddListener<PopupEvent>(this, &StoryManager::OnPopupEvent);
  bus.AddListener<ZoneEvent>(this, &StoryManager::OnZoneEvent);
  bus.AddListener<PrizeEvent>(this, &StoryManager::OnPrizeEvent);
}

int StoryManager::Track(const char* variable) {
  // The variable is a floating number: the fraction is cut, so 2.9 reads as 2, and a value outside
  // the range of int is held at its limit.
  return Utils::SaturatingInt(std::trunc(Progress().GetVariable(variable).number));
}

std::string StoryManager::ActiveSceneName() const {
  const engine::Scene* active = gameObject().engine().scenes().activeScene();
  // With no active scene the name is empty rather than an error.
  return active ? active->name() : "";
}

// ---- tracks ----

template <class Step>
void StoryManager::SwitchScenario(ScenarioEvent::ScenarioType type, const char* variable, int scenarioID) {
  // The old step is announced as ended while the variable still holds it; the new id is stored
  // further down. With 3 running and 4 requested, listeners get Ended for 3, then the variable
  // becomes 4, then Began for 4 follows.
  const int previous = Track(variable);
  if (previous > 0) {
    auto ended = std::make_shared<ScenarioEvent>();
    ended->phase = ScenarioEvent::Phase::Ended;
    ended->scenarioID = previous;
    ended->scenarioType = type;
    Raise(ended);
  }
  // Looked up before the variable is written, so an id missing from the table stops the switch
  // with the old step still stored, although its Ended event has already gone out.
  auto step = Dictionary().GetRowData<Step>(scenarioID);
  // Listeners of the new target read the new step from the variable.
  Progress().SetVariable(variable, scenarioID);
  // The sender is the icon of the step's popup, so the same target given by steps with different
  // icons makes separate rows.
  if (step->targets_id > 0) AddTarget(step->targets_id, DefineTargetSender(*step));
  ExecuteScenario(static_cast<int>(type), scenarioID, step->popups_id, step->targets_id, step->friendly_routes_id,
                  step->enemys_routes_id);
}

void StoryManager::SwitchMainScenario(int scenarioID) {
  SwitchScenario<DictTypes::MainScenario>(ScenarioEvent::ScenarioType::Main, kMainTrack, scenarioID);
}

void StoryManager::SwitchExtraScenario(int scenarioID) {
  SwitchScenario<DictTypes::ExtraScenario>(ScenarioEvent::ScenarioType::Extra, kExtraTrack, scenarioID);
}

// Only sends events and stores nothing itself, which lets OnHeroEvent use it to repeat a running
// step. Popup and route ids of 0 or less mean none and are skipped, while Began is sent in either
// case.
void StoryManager::ExecuteScenario(int snr_type, int snr_id, int popup_id, int target_id, int friendly_route_id,
                                   int enemys_route_id) {
  if (popup_id > 0) {
    auto request = std::make_shared<PopupEvent>();
    request->action = PopupEvent::Actions::Request;
    request->popupID = popup_id;
    Raise(request);
  }
  auto began = std::make_shared<ScenarioEvent>();
  began->phase = ScenarioEvent::Phase::Began;
  began->scenarioID = snr_id;
  began->scenarioType = static_cast<ScenarioEvent::ScenarioType>(snr_type);
  began->targetID = target_id;
  began->popupID = popup_id;
  Raise(began);
  // Friendly and hostile routes go out as separate events, each with its table row attached. The
  // friendly one is first, so a missing hostile row stops the method after the friendly route has
  // begun.
  if (friendly_route_id > 0) {
    auto route = std::make_shared<RouteEvent>();
    route->phase = RouteEvent::Phase::Began;
    route->friendlyRouteID = friendly_route_id;
    route->friendlyRouteData = Dictionary().GetRowData<DictTypes::FriendlyRoutes>(friendly_route_id);
    Raise(route);
  }
  if (enemys_route_id > 0) {
    auto route = std::make_shared<RouteEvent>();
    route->phase = RouteEvent::Phase::Began;
    route->enemiesRouteID = enemys_route_id;
    route->enemiesRouteData = Dictionary().GetRowData<DictTypes::EnemiesRoutes>(enemys_route_id);
    Raise(route);
  }
}

void StoryManager::CompleteScenario(int scenarioType, int scenarioID) {
  const auto type = static_cast<ScenarioEvent::ScenarioType>(scenarioType);
  // Cleared before Ended is raised, so a listener that reads the track already finds no running
  // step. SwitchScenario does it the other way round. A type other than Extra clears the main
  // track.
  Progress().SetVariable(type == ScenarioEvent::ScenarioType::Extra ? kExtraTrack : kMainTrack, 0);
  auto ended = std::make_shared<ScenarioEvent>();
  ended->phase = ScenarioEvent::Phase::Ended;
  ended->scenarioID = scenarioID;
  ended->scenarioType = type;
  Raise(ended);
}

// ---- targets ----

StoryManager::Sender StoryManager::PopupIcon(int popupId) {
  // A step without a popup has no sender, and this also avoids a lookup of id 0, which would stop
  // the handler if the table lacks it.
  if (popupId <= 0) return std::nullopt;
  return Dictionary().GetRowData<DictTypes::Popups>(popupId)->icon;
}

StoryManager::Sender StoryManager::DefineTargetSender(const DictTypes::MainScenario& step) {
  return PopupIcon(step.popups_id);
}

StoryManager::Sender StoryManager::DefineTargetSender(const DictTypes::ExtraScenario& step) {
  return PopupIcon(step.popups_id);
}

StoryManager::Sender StoryManager::DefineTargetSender(const DictTypes::OnLevelZone& zone) { return zone.icon; }

std::shared_ptr<MetricsTypes::Targets> StoryManager::AddTarget(int dictTargetID, const Sender& sender) {
  // Fetched first, so an unknown target id stops here before a row is stored.
  auto target = Dictionary().GetRowData<DictTypes::Targets>(dictTargetID);
  DataManager& progress = Progress();
  // Completed rows count as well, so a target once finished is not given again by the same sender.
  // Two absent senders compare equal and also make a duplicate.
  const bool duplicate = progress.Find<MetricsTypes::Targets>([&](const MetricsTypes::Targets& r) {
    return r.target_dict_id == dictTargetID && r.sender == sender;
  }) != nullptr;
  if (duplicate) return nullptr;
  auto row = std::make_shared<MetricsTypes::Targets>();
  row->target_dict_id = dictTargetID;
  row->item_id = target->item_id;
  row->sender = sender;
  progress.AddRowData(row);
  // Taken after AddRowData and kept apart, as the row is read again by this id once the event has
  // been delivered.
  const int id = row->id;
  auto added = std::make_shared<TargetEvent>();
  added->status = TargetEvent::Status::New;
  added->targetID = dictTargetID;
  added->targetData = target;
  Raise(added);
  bool exists = false;
  // Read back from the store because listeners of the New event may already have advanced or
  // completed the row; the caller gets its present state.
  return progress.GetRowData<MetricsTypes::Targets>(id, exists);
}

// Takes the static target and not the progress row, so it cannot tell a repeated call from a first
// one. Callers must make sure the row was open before, as each call raises the event and switches
// steps again.
void StoryManager::CompleteTarget(const std::shared_ptr<DictTypes::Targets>& targetData) {
  auto completed = std::make_shared<TargetEvent>();
  completed->status = TargetEvent::Status::Completed;
  completed->targetID = targetData->id;
  completed->targetData = targetData;
  Raise(completed);
  if (targetData->next_main_scenario > 0) SwitchMainScenario(targetData->next_main_scenario);
  // Read after the main switch, since the events of that switch may have started or ended an extra
  // step.
  const int extra = Track(kExtraTrack);
  // An extra step does not outlast a completed target that names no next one. With extra step 7
  // running, a target with next main 4 and next extra 0 switches main to 4, then sets the extra
  // track to 0 and announces the end of 7.
  if (targetData->next_extra_scenario > 0)
    SwitchExtraScenario(targetData->next_extra_scenario);
  else if (extra > 0)
    CompleteScenario(static_cast<int>(ScenarioEvent::ScenarioType::Extra), extra);
}

// ---- listeners ----

void StoryManager::OnHeroEvent(std::shared_ptr<HeroEvent> ev) {
  Guarded("OnHeroEvent", [&] {
    switch (ev->status) {
      case HeroEvent::Status::Ready: {
        // Both tracks are read before anything is raised, so the extra step repeated below is the
        // one that was running when the hero became ready.
        const int main = Track(kMainTrack);
        const int extra = Track(kExtraTrack);
        // Nothing has run on the main track yet, so the story begins at step 1. The return leaves
        // a running extra step unrepeated in this case.
        if (main == 0) {
          SwitchMainScenario(1);
          return;
        }
        // The running steps again, without their popups and targets: their routes come back in
        // every level scene.
        auto step = Dictionary().GetRowData<DictTypes::MainScenario>(main);
        ExecuteScenario(static_cast<int>(ScenarioEvent::ScenarioType::Main), step->id, 0, step->targets_id,
                        step->friendly_routes_id, step->enemys_routes_id);
        if (extra > 0) {
          auto side = Dictionary().GetRowData<DictTypes::ExtraScenario>(extra);
          ExecuteScenario(static_cast<int>(ScenarioEvent::ScenarioType::Extra), side->id, 0, side->targets_id,
                          side->friendly_routes_id, side->enemys_routes_id);
        }
        return;
      }
      case HeroEvent::Status::Killer: CheckTargetAtKill(ev->victimID); return;
      case HeroEvent::Status::GetMoney: CheckTargetAtEarn(ev->value); return;
      case HeroEvent::Status::GetItem: CheckTargetAtFind(ev->value); return;
      // The value of a level event feeds the experience targets.
      case HeroEvent::Status::GetLevel: CheckTargetAtExperience(ev->value); return;
      case HeroEvent::Status::GetWood: CheckTargetAtWood(ev->value); return;
      case HeroEvent::Status::RestoreBuilding: CheckTargetAtBuilding(ev->buildingID, ev->value); return;
      // These need no story step; they are listed so that the switch names them openly.
      case HeroEvent::Status::Died:
      case HeroEvent::Status::GetGold:
      case HeroEvent::Status::RaidEnded: return;
    }
  });
}

void StoryManager::OnPopupEvent(std::shared_ptr<PopupEvent> ev) {
  // Requests raised by this class arrive here too, because it listens to the same event type;
  // without this test they would be handled like a closed popup.
  if (ev->action != PopupEvent::Actions::Close) return;
  Guarded("OnPopupEvent", [&] {
    if (!ev->popupData) {
      engine::Log::Warning("StoryManager: popup " + std::to_string(ev->popupID) + " closed without its row");
      return;
    }
    // The popup's own row: the event's object may be changed by a step we start.
    const int nextMain = ev->popupData->next_main_scenario;
    // Both ids are copied before the first switch, so the extra step does not depend on the event
    // after the main step's events have run.
    const int nextExtra = ev->popupData->next_extra_scenario;
    if (nextMain > 0) SwitchMainScenario(nextMain);
    if (nextExtra > 0) SwitchExtraScenario(nextExtra);
  });
}

void StoryManager::OnWaypointEvent(std::shared_ptr<WaypointEvent> ev) {
  if (ev->status != WaypointEvent::Status::Reached) return;
  Guarded("OnWaypointEvent", [&] {
    // A characterID of 0 goes to the place targets. Other characters matter here through their
    // route, and one without a positive route id does nothing.
    if (ev->characterID == 0) {
      CheckTargetAtWaypoint(ev->waypointID);
    } else if (ev->friendlyRouteID > 0) {
      auto route = Dictionary().GetRowData<DictTypes::FriendlyRoutes>(ev->friendlyRouteID);
      // Waypoints passed on the way are ignored; the route ends at its finish zone.
      if (route->finish_zone != ev->waypointID) return;
      auto ended = std::make_shared<RouteEvent>();
      ended->phase = RouteEvent::Phase::Ended;
      ended->friendlyRouteID = ev->friendlyRouteID;
      ended->friendlyRouteData = route;
      // The end of the route is announced before its next steps start, so listeners see the old
      // route finished before new ones begin.
      Raise(ended);
      const int nextMain = route->next_main_scenario;
      const int nextExtra = route->next_extra_scenario;
      if (nextMain > 0) SwitchMainScenario(nextMain);
      if (nextExtra > 0) SwitchExtraScenario(nextExtra);
    } else if (ev->enemiesRouteID > 0) {
      auto route = Dictionary().GetRowData<DictTypes::EnemiesRoutes>(ev->enemiesRouteID);
      if (route->finish_zone != ev->waypointID) return;
      auto ended = std::make_shared<RouteEvent>();
      ended->phase = RouteEvent::Phase::Ended;
      ended->enemiesRouteID = ev->enemiesRouteID;
      ended->enemiesRouteData = route;
      // The hostile branch stops at the announcement: unlike a friendly route, it switches no
      // scenario.
      Raise(ended);
    }
  });
}
